// Particle systems from description files.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/particles.h"
#include "engine/plist.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using testing_support::Harness;

// At 100 particles a second, each living half a second, about 50 are alive at once, which is also
// the limit. A duration of -1 keeps the system emitting until it is stopped. The gravity and
// variance keys are absent, and the first test relies on that.
const char* kDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>texture</key><string>spark.png</string>
<key>maxParticles</key><integer>50</integer>
<key>duration</key><real>-1</real>
<key>emissionRate</key><real>100</real>
<key>life</key><real>0.5</real>
<key>speed</key><real>100</real>
<key>angle</key><real>90</real>
<key>startSize</key><real>10</real>
<key>endSize</key><real>2</real>
<key>startColorA</key><real>1</real>
<key>endColorR</key><real>1</real>
</dict></plist>)";

class Sparks : public ::testing::Test {
 protected:
  void SetUp() override {
    h.addImage("spark.png", 8, 8);
    h.addResource("Sparks.plist", kDescription);
    scene = Scene::create();
    h.startScene(scene);
  }
  Harness h{{.fixtureResources = true}};
  ScenePtr scene;
};

TEST_F(Sparks, ReadsTheDescriptionAndMissingKeysReadZero) {
  auto p = ParticleSystem::create("Sparks.plist");
  const ParticleDescription& d = p->getDescription();
  EXPECT_EQ(d.texture, "spark.png");
  EXPECT_EQ(d.maxParticles, 50);
  EXPECT_EQ(d.duration, -1);
  EXPECT_EQ(d.angle, 90);
  EXPECT_EQ(d.endColor[0], 1.0f);
  EXPECT_EQ(d.gravityY, 0);
  EXPECT_EQ(d.lifeVariance, 0);
  EXPECT_EQ(p->describeTexture(), "spark.png");
}

// The texts for 1e30 and 2.5e9 lie beyond the range of int, where a plain conversion from floating
// point is undefined, so the bound must apply before the conversion. Results stay within 0 to
// 10000, and 70 passes through unchanged.
TEST(ParticleDescription, AParticleLimitOutOfRangeIsBounded) {
  for (auto [text, limit] : {std::pair{"1e30", 10000}, std::pair{"-1e30", 0}, std::pair{"2.5e9", 10000}, std::pair{"70", 70}}) {
    engine::plist::Dict d;
    d.set("maxParticles", engine::plist::Value::scalar(engine::plist::Kind::Real, text));
    EXPECT_EQ(ParticleDescription::fromDict(d).maxParticles, limit) << text;
  }
}

TEST_F(Sparks, EmitsUpToItsLimitStopsAndRestarts) {
  auto p = ParticleSystem::create("Sparks.plist");
  p->setPosition(320, 100);
  scene->addChild(p, 5);
  // After 0.3 seconds about 30 are out and none has reached its half second, so more than 20
  // leaves room for frame rounding.
  h.advance(0.3);
  EXPECT_GT(p->getParticleCount(), 20u);
  h.advance(2);
  EXPECT_LE(p->getParticleCount(), 50u);
  h.frame();
  // Nothing else in the scene draws a texture, so the frame's count must equal the living
  // particles.
  EXPECT_EQ(h.renderer().lastFrame().textures, p->getParticleCount());
  p->stopSystem();
  h.advance(0.6);  // the last ones live out their half second
  EXPECT_EQ(p->getParticleCount(), 0u);
  EXPECT_FALSE(p->isActive());
  p->resetSystem();
  h.advance(0.1);
  EXPECT_GT(p->getParticleCount(), 0u);
  p->removeFromParent();
}

TEST_F(Sparks, AnEffectNeverChangesTheGamesRandomDraws) {
  Random::instance().seed(7);
  // A braced list is evaluated left to right, so these three draws come in the same order as the
  // checks at the end.
  int expected[3] = {Random::instance().getRandom(52), Random::instance().uniformInt(50, 70),
                     static_cast<int>(Random::instance().nextUint32() & 0xffff)};
  Random::instance().seed(7);
  auto p = ParticleSystem::create("Sparks.plist");
  scene->addChild(p);
  h.advance(1);
  // Without living particles the comparisons below would prove nothing, as an idle system draws no
  // random numbers.
  ASSERT_GT(p->getParticleCount(), 0u);
  EXPECT_EQ(Random::instance().getRandom(52), expected[0]);
  EXPECT_EQ(Random::instance().uniformInt(50, 70), expected[1]);
  EXPECT_EQ(static_cast<int>(Random::instance().nextUint32() & 0xffff), expected[2]);
}

TEST_F(Sparks, AMissingOrDamagedFileGivesAnEmptySystemAndALogLine) {
  // The text stops inside a key element, so this file exists but cannot be parsed, while the other
  // name was never registered.
  h.addResource("Broken.plist", "<plist><dict><key>maxParticles");
  for (const char* file : {"Nowhere.plist", "Broken.plist"}) {
    auto p = ParticleSystem::create(file);
    scene->addChild(p);
    h.advance(0.5);
    EXPECT_EQ(p->getParticleCount(), 0u) << file;
    EXPECT_TRUE(h.logged(file)) << file;
  }
}

}  // namespace
