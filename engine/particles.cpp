/*
 * Simulates short-lived particles and draws them as tinted quads. create turns a file into a
 * bounded description, onEnter schedules update, and update emits, ages and moves the particles
 * that draw later reads. Positions are relative to the node, so moving it carries particles in
 * flight along. Emission hangs on active_, elapsed_ and emitCarry_, which stopSystem and
 * resetSystem also change.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/backend.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/plist.h"

namespace engine {
namespace {

// Bounds that keep a bad description from asking for absurd amounts of memory or work.
constexpr int kMaxParticles = 10000;

// Infinities and NaN read as 0 like a missing key; a NaN would otherwise slip through std::clamp
// and spread through the simulation.
float number(const plist::Dict& d, std::string_view key) {
  const plist::Value* v = d.find(key);
  float f = v ? v->toFloat() : 0.0f;
  return std::isfinite(f) ? f : 0.0f;
}

// The sequence starts at the same value in each run, so systems created in the same order get the
// same seeds, while two systems in one run differ.
uint64_t nextSeed() {
  static uint64_t counter = 0x9e3779b97f4a7c15ull;
  counter += 0x9e3779b97f4a7c15ull;
  return counter;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

ParticleDescription ParticleDescription::fromDict(const plist::Dict& d) {
  ParticleDescription p;
  p.texture = std::string(d.text("texture"));
  // Clamped before the conversion: a float past int's range does not convert.
  p.maxParticles = static_cast<int>(std::clamp(number(d, "maxParticles"), 0.0f, static_cast<float>(kMaxParticles)));
  // Not clamped, because a negative duration means emission without end.
  p.duration = number(d, "duration");
  p.emissionRate = std::max(0.0f, number(d, "emissionRate"));
  p.life = number(d, "life");
  p.lifeVariance = number(d, "lifeVariance");
  p.speed = number(d, "speed");
  p.speedVariance = number(d, "speedVariance");
  p.angle = number(d, "angle");
  p.angleVariance = number(d, "angleVariance");
  p.gravityX = number(d, "gravityX");
  p.gravityY = number(d, "gravityY");
  p.startSize = number(d, "startSize");
  p.startSizeVariance = number(d, "startSizeVariance");
  p.endSize = number(d, "endSize");
  const char* start[4] = {"startColorR", "startColorG", "startColorB", "startColorA"};
  const char* end[4] = {"endColorR", "endColorG", "endColorB", "endColorA"};
  for (int i = 0; i < 4; ++i) {
    p.startColor[i] = std::clamp(number(d, start[i]), 0.0f, 1.0f);
    p.endColor[i] = std::clamp(number(d, end[i]), 0.0f, 1.0f);
  }
  p.positionVarianceX = number(d, "positionVarianceX");
  p.positionVarianceY = number(d, "positionVarianceY");
  return p;
}

Ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
  std::string path = FileUtils::instance().fullPathForResource(file);
  if (path.empty()) {
    log("particle description not found: %s", file.c_str());
    // The default description has maxParticles 0, so the emission loop never starts and callers
    // still get a usable object.
    return std::make_shared<ParticleSystem>(ParticleDescription{});
  }
  plist::ReadStatus status = plist::ReadStatus::Ok;
  plist::Dict dict = plist::readFile(path, &status);
  return std::make_shared<ParticleSystem>(ParticleDescription::fromDict(dict));
}

// The texture name is read from description_, not from the parameter, which has been moved from by
// then. This relies on description_ being declared before texture_.
ParticleSystem::ParticleSystem(ParticleDescription description)
    : description_(std::move(description)),
      texture_(TextureCache::instance().get(description_.texture)),
      rng_(nextSeed()) {
  particles_.reserve(static_cast<size_t>(description_.maxParticles));
}

// Scheduling on each entry brings back the update that a removal with cleanup had dropped.
void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::stopSystem() {
  active_ = false;
  emitCarry_ = 0;
}

// rng_ runs on, so a restarted effect does not repeat its earlier particles.
void ParticleSystem::resetSystem() {
  if (!particles_.empty()) redrawIfShown();
  particles_.clear();
  active_ = true;
  elapsed_ = 0;
  emitCarry_ = 0;
}

float ParticleSystem::random11() {
  // splitmix64
  uint64_t z = (rng_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // The shift leaves 53 bits and the divisor is 2^53, giving a fraction from 0 to just under 1,
  // then stretched to -1..1. A shifted value of 2^52 gives 0.5 and so 0.
  return static_cast<float>(static_cast<double>(z >> 11) / 9007199254740992.0 * 2.0 - 1.0);
}

void ParticleSystem::emit() {
  const ParticleDescription& d = description_;
  Particle p{};
  // Braces evaluate left to right, so x takes the first draw and y the second. Reordering the
  // draws in this method changes the effect a seed produces.
  p.position = {d.positionVarianceX * random11(), d.positionVarianceY * random11()};
  float radians = (d.angle + d.angleVariance * random11()) * static_cast<float>(std::numbers::pi) / 180.0f;
  float speed = d.speed + d.speedVariance * random11();
  p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
  // The lower bound keeps totalLife above 0, since draw divides by it.
  p.totalLife = p.life = std::max(0.001f, d.life + d.lifeVariance * random11());
  p.startSize = std::max(0.0f, d.startSize + d.startSizeVariance * random11());
  p.endSize = std::max(0.0f, d.endSize);
  for (int i = 0; i < 4; ++i) {
    p.startColor[i] = d.startColor[i];
    p.endColor[i] = d.endColor[i];
  }
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  const ParticleDescription& d = description_;
  // Particles in flight move, fade and die every frame: each such frame is drawn anew, and so is
  // the one where the last of them is gone.
  const bool hadParticles = !particles_.empty();
  if (active_) {
    elapsed_ += dt;
    // The frame that passes the end still emits its share: with duration 1 and steps of 0.4, the
    // third frame (1.2) emits and is the last to do so.
    if (d.duration >= 0 && elapsed_ > d.duration) active_ = false;
    // Fractions carry over between frames: 30 a second at 1/60 s adds 0.5, so one particle appears
    // every second frame.
    emitCarry_ += d.emissionRate * dt;
    while (emitCarry_ >= 1.0f && particles_.size() < static_cast<size_t>(d.maxParticles)) {
      emit();
      emitCarry_ -= 1.0f;
    }
    // While the system is full the backlog would grow. Cutting 10 waiting particles to 1 avoids a
    // burst when room appears.
    emitCarry_ = std::min(emitCarry_, 1.0f);
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.life -= dt;
    if (p.life <= 0) {
      // The last particle fills the gap, and i stays put so that it is aged in this frame too.
      // Drawing order is therefore not emission order.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity changes first and the move uses the new value: from rest, gravity -100 and dt 0.1
    // give velocity -10 and a step of -1.
    p.velocity += Vec2(d.gravityX, d.gravityY) * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (hadParticles || !particles_.empty()) redrawIfShown();
}

void ParticleSystem::draw(Renderer& renderer, const Affine& transform, Color4B color) {
  const Size image = texture_->size();
  for (const Particle& p : particles_) {
    // Runs from 0 at birth towards 1 at death: with 1.5 of 2 seconds left t is 0.25, and a size
    // going from 40 to 0 is 30.
    float t = 1.0f - p.life / p.totalLife;
    float size = lerp(p.startSize, p.endSize, t);
    if (size <= 0) continue;
    auto channel = [&](int i, uint8_t node) {
      float c = std::clamp(lerp(p.startColor[i], p.endColor[i], t), 0.0f, 1.0f);
      // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, not 127.
      return mulChannel(static_cast<uint8_t>(c * 255.0f + 0.5f), node);
    };
    Color4B tint{channel(0, color.r), channel(1, color.g), channel(2, color.b), channel(3, color.a)};
    // A square of `size` centred on the particle.
    Affine quad{size / image.width, 0, 0, size / image.height, p.position.x - size / 2, p.position.y - size / 2};
    // quad takes image pixels to the particle's square in node space, then transform places that
    // square. For size 32 and a 64 pixel image the scale is 0.5.
    renderer.drawTexture(*texture_, Rect(0, 0, image.width, image.height), transform * quad, image, tint);
  }
}

}  // namespace engine
