#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

namespace plist {
class Dict;
}

// What a particle description file holds. Every key is optional and reads 0 when missing.
struct ParticleDescription {
  std::string texture;
  int maxParticles = 0;
  float duration = 0;  // seconds of emission; -1 emits without end
  float emissionRate = 0;  // particles a second
  float life = 0, lifeVariance = 0;
  float speed = 0, speedVariance = 0;
  float angle = 0, angleVariance = 0;  // degrees, 90 = up
  float gravityX = 0, gravityY = 0;
  float startSize = 0, startSizeVariance = 0, endSize = 0;
  float startColor[4] = {0, 0, 0, 0};  // r, g, b, a in 0..1
  float endColor[4] = {0, 0, 0, 0};
  float positionVarianceX = 0, positionVarianceY = 0;

  static ParticleDescription fromDict(const plist::Dict& dict);
};

// Particles from a description file, drawn as tinted quads of the description's image in the
// system's own space. Its random draws come from a generator of its own, so an effect never
// changes what the game's shared generators deal.
class ParticleSystem : public Node {
 public:
  // A missing or unreadable file gives a system that emits nothing (and a log line).
  static Ptr<ParticleSystem> create(const std::string& file);
  explicit ParticleSystem(ParticleDescription description);

  // Stops emitting; particles in flight live out their lives.
  void stopSystem();
  // Clears every particle and starts emitting from the beginning.
  void resetSystem();
  bool isActive() const { return active_; }
  size_t getParticleCount() const { return particles_.size(); }
  const ParticleDescription& getDescription() const { return description_; }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const Affine& transform, Color4B color) override;
  const std::string& describeTexture() const override { return texture_->name(); }

 private:
  struct Particle {
    Vec2 position, velocity;
    float life, totalLife;
    float startSize, endSize;
    float startColor[4], endColor[4];
  };
  void emit();
  float random11();  // uniform in [-1, 1]

  ParticleDescription description_;
  TexturePtr texture_;
  std::vector<Particle> particles_;
  float elapsed_ = 0;
  float emitCarry_ = 0;
  bool active_ = true;
  uint64_t rng_;
};

}  // namespace engine
