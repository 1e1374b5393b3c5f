/*
 * Draws a loading display on a given layer and advances it one tick at a time; it has no timer of
 * its own. build comes first, since it creates the nodes that step and nextDot later write to
 * through handles. The two counters go on changing even when those nodes are gone, so a caller can
 * still rely on what step returns.
 */
#include "screens/loading_art.h"

#include <cstdio>

#include "app/globals.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "screens/screen_layout.h"

namespace screens {

namespace {

constexpr float kFull = 100;
constexpr int kMostDots = 3;
constexpr float kBarY = 0.246f;
constexpr float kLoadingY = 0.186f;
constexpr int kBarZ = 10;
constexpr const char kFont[] = "ahronbd.ttf";
constexpr float kFontSize = 50;

engine::Ptr<engine::Sprite> artPiece(engine::Node& layer, const char* file, float fx, float fy, float scale) {
  auto sprite = engine::Sprite::create(file);
  sprite->setPosition(atFraction(fx, fy));
  sprite->setScale(scale);
  // The pieces share z 0, so the order of the calls in build decides which lies on top; the bar
  // and the labels at 10 stay above them.
  layer.addChild(sprite, 0);
  return sprite;
}

}  // namespace

void LoadingArt::build(engine::Node& layer) {
  float s = designFactors().s;
  artPiece(layer, "SP_Bg.png", 0.5f, 0.5f, s * BackgroundScale);
  artPiece(layer, "SP_Bg1.png", 0.895f, 0.0736f, s);
  artPiece(layer, "SP_Bg2.png", 0.5f, 0.5f, s);
  artPiece(layer, "SP_Bg3.png", 0.003f, 0.027f, s);

  engine::Vec2 barAt = atFraction(0.5f, kBarY);
  auto frame = engine::Sprite::create("SP_Loading_Back.png");
  frame->setPosition(barAt);
  layer.addChild(frame, kBarZ);

  auto bar = engine::ProgressBar::create("SP_Loading_Progress.png");
  bar->setPosition(barAt);
  bar->setPercentage(0);
  layer.addChild(bar, kBarZ);
  progressBar = bar;

  auto light = engine::Sprite::create("SP_Loading_Progress_Ligth.png");
  light->setPosition(barAt);
  layer.addChild(light, kBarZ);

  auto percent = engine::Label::createWithTTF("0%", kFont, kFontSize);
  percent->setTextColor(engine::Color4B::white());
  percent->setPosition(barAt);
  layer.addChild(percent, kBarZ);
  percentLabel = percent;

  auto loading = engine::Label::createWithTTF("Loading", kFont, kFontSize);
  loading->setTextColor(engine::Color4B::white());
  loading->setPosition(atFraction(0.5f, kLoadingY));
  layer.addChild(loading, kBarZ);
  loadingLabel = loading;

  progressPercent = 0;
}

bool LoadingArt::step() {
  // The quotient is taken in single precision, so r close to 2^32 makes a step of exactly 3.
  float r = static_cast<float>(engine::Random::instance().nextUint32()) / 4294967296.0f;
  // With r from 0 to 1 the bar needs 34 to 100 ticks: 33 steps of 3 reach 99, and the next one
  // passes 100 and is cut back to it.
  progressPercent += 1 + 2 * r;
  bool full = progressPercent >= kFull;
  if (full) progressPercent = kFull;
  if (auto bar = progressBar.lock()) bar->setPercentage(progressPercent);
  if (auto label = percentLabel.lock()) label->setString(percentText(progressPercent));
  return full;
}

void LoadingArt::nextDot() {
  dotCount = dotCount >= kMostDots ? 0 : dotCount + 1;
  if (auto label = loadingLabel.lock()) label->setString(loadingText(dotCount));
}

std::string percentText(float percent) {
  char text[32];
  // Rounds to a whole number, so 99.6 already reads 100% although step has not returned true yet.
  std::snprintf(text, sizeof text, "%2.0f%%", static_cast<double>(percent));
  return text;
}

// dots must not be negative, as the cast would turn it into a huge length; nextDot keeps it within
// 0..3.
std::string loadingText(int dots) { return "Loading" + std::string(static_cast<size_t>(dots), '.'); }

}  // namespace screens
