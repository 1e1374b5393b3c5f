/*
 * Shows the result of a won game and settles its accounts on opening: the clock stops, the restart
 * chain is started or scheduled, a beaten high score is stored and the reward coins are paid, none
 * of it waiting for the button. The figures come from the table and the globals, so the order of
 * the updates decides what the panel shows. Shortly afterwards an ad break covers the table, with
 * sound and particles following on return. The button stores the next deal mode, closes the popup
 * and leads to the home screen.
 */
#include "table/win_popup.h"

#include <algorithm>
#include <optional>

#include "app/game_traits.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "table/texts.h"
#include "table/screen_links.h"
#include "table/table_scene.h"

namespace table {
namespace {

constexpr char kFont[] = "ahronbd.ttf";
constexpr float kTitleSize = 40, kValueSize = 60;
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kYellow{255, 255, 0, 255};
constexpr float kRuleScale = 1.5f;
constexpr int kBadgeZ = 15;
constexpr int kParticlesZ = 500;
constexpr engine::Vec2 kParticlesAt{320, 1136};
constexpr float kLightTurn = 3.0f;
constexpr float kAdBreakAfter = 0.3f;
constexpr float kCelebrateAfter = 0.5f;
constexpr float kRestartAfter = 0.5f;
constexpr float kBadgeAfter = 0.5f, kBadgeSettle = 0.5f, kBadgeJumpScale = 3.5f;
constexpr engine::Vec2 kBadgeJumpAt{320, 568}, kBadgeRestAt{320, 585};
constexpr float kHomeAfter = 0.5f, kHomeFade = 0.5f;

void addLabel(engine::Layer& layer, const std::string& text, float size, engine::Color4B color, engine::Vec2 at) {
  auto label = engine::Label::createWithTTF(text, kFont, size);
  label->setTextColor(color);
  label->setPosition(at);
  layer.addChild(label, 0);
}

// The move count of the game's last snapshot; none when the history is empty.
std::optional<int> lastSnapshotMoves(int level) {
  // A level that belongs to no game gives no count, just as an empty history does.
  std::optional<app::Game> game = app::gameForLevel(level);
  if (!game) return std::nullopt;
  // The argument is only a tag whose nested type names the game's snapshot type, so one generic
  // lambda can read the history of whichever game it is.
  return app::withSnapshotType(*game, [](auto type) -> std::optional<int> {
    const auto& history = app::SnapshotGame<typename decltype(type)::type>::history();
    if (history.empty()) return std::nullopt;
    return history.back().moves;
  });
}

}  // namespace

void WinPopup::open() {
  const TableTraits& traits = table_.traits();
  // With no snapshot to read, WhichMoveStart keeps its earlier value.
  if (std::optional<int> last = lastSnapshotMoves(traits.level)) WhichMoveStart = *last;
  // Stopped before anything else is shown, so no further tick changes the score or the time while
  // the result is put together.
  table_.stopClock();
  // Opening the frame sets the flag and `isPoppupOpen`; the restart chain below reads the flag.
  openFrame();
  WinBool = true;
  IsPageCHange = true;
  if (traits.winRestartsAtOnce) {
    table_.DeleteObjectPosition();
    table_.enableKeypad();
  }
  // The finished game must no longer count as resumable; games without such a flag have a null key
  // and skip this.
  if (traits.resumableKey) storeInt(traits.resumableKey, 0);
  if (!traits.winRestartsAtOnce) {
    table_.scheduleOnce([t = &table_](float) { t->DeleteObjectPosition(); }, kRestartAfter, "DeleteObjectPosition");
  }

  auto light = addSprite("Congratulation_Popup_Ligth.png", {300, 850});
  light->runAction(engine::RepeatForever::create(engine::RotateBy::create(kLightTurn, 360)));
  addSprite("Congratulation_Popup.png", {320, 568});
  highScoreBadge = addSprite("New_high_Score_Sptire.png", {320, 568}, 0, kBadgeZ);

  // Particles from an earlier opening hang on the table, not on the popup's layer, so they are
  // removed here by hand.
  if (winParticles) winParticles->removeFromParent();
  winParticles = engine::ParticleSystem::create("DonePartical.plist");
  winParticles->setPosition(kParticlesAt);
  // Kept silent until resetSystem starts it together with the sound after the ad break.
  winParticles->stopSystem();
  table_.addChild(winParticles, kParticlesZ);

  // The ad break covers the table; its second wait counts only once the table is back.
  auto particles = winParticles;
  // Run on the table rather than on the popup's layer. The callback holds its own pointer to the
  // particles, so it does not depend on the member still naming the same system.
  table_.runAction(engine::Sequence::create(
      {engine::DelayTime::create(kAdBreakAfter),
       engine::CallFunc::create([] { engine::Director::instance().pushScene(createLoadingScreen()); }),
       engine::DelayTime::create(kCelebrateAfter), engine::CallFunc::create([particles] {
         engine::AudioEngine::instance().playEffect("Winnig_Soound.mp3");
         particles->resetSystem();
       })}));

  // Only a strictly higher score counts: equalling a record of 500 leaves it and the badge alone.
  const bool newHighScore = traits.highScore && table_.score > *traits.highScore;
  if (newHighScore) {
    *traits.highScore = table_.score;
    // After 0.5 s the badge jumps to the panel's centre at 3.5 times its size, the zero-second
    // scale taking effect at once, then shrinks to normal size in 0.5 s while moving up 17 units.
    highScoreBadge->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kBadgeAfter),
         engine::Spawn::create({engine::Place::create(kBadgeJumpAt), engine::ScaleTo::create(0, kBadgeJumpScale)}),
         engine::Spawn::create({engine::MoveTo::create(kBadgeSettle, kBadgeRestAt), engine::ScaleTo::create(kBadgeSettle, 1)})}));
    if (traits.highScoreKey) storeInt(traits.highScoreKey, table_.score);
  }
  // Must follow the high-score update, as the rows read the global: when 420 beats 300, both "High
  // Score" and "Score" show 420.
  addRows();

  // Paid and stored on opening, so the coins are kept even if the button is never pressed.
  Total_Coin += kWinCoins;
  storeInt("Total_Coin", Total_Coin);
  winButton = addSprite("Win_Btn.png", {320, 260});
  scaleIn();
}

void WinPopup::addRows() {
  engine::Layer& layer = *popupLayer_;
  const TableTraits& traits = table_.traits();
  addLabel(layer, "High Score", kTitleSize, kWhite, {183, 633});
  // A table without a high-score global shows 0 here.
  addLabel(layer, intText(traits.highScore ? *traits.highScore : 0), kValueSize, kWhite, {177, 575});
  addSprite("linesmall.png", {320, 610}, kRuleScale);
  addSprite("lineBig.png", {320, 525}, kRuleScale);
  addLabel(layer, "Score", kTitleSize, kWhite, {470, 630});
  addLabel(layer, intText(table_.score), kValueSize, kWhite, {470, 575});
  addLabel(layer, "Time", kTitleSize, kWhite, {185, 475});
  // The clock shows the count before it advances it: the last text it showed is one less.
  timeCouter = std::max(0, timeCouter - 1);
  addLabel(layer, clockText(timeCouter), kValueSize, kWhite, {185, 425});
  addSprite("lineBig.png", {320, 375}, kRuleScale);
  addSprite("linesmall.png", {320, 450}, kRuleScale);
  addLabel(layer, "Moves", kTitleSize, kWhite, {465, 475});
  addLabel(layer, intText(table_.moves), kValueSize, kWhite, {465, 425});
  addLabel(layer, "Reward", kTitleSize, kYellow, {225, 335});
  addSprite("CoinSprite.png", {364, 335});
  // This text is fixed while the amount paid comes from kWinCoins, so the two have to be changed
  // together.
  addLabel(layer, "10", kValueSize, kYellow, {430, 335});
}

void WinPopup::onTouch(engine::Vec2 p) {
  if (!hit(winButton.get(), p)) return;
  const TableTraits& traits = table_.traits();
  // The mode is set in memory and in the store, so the next deal finds the same value in either.
  // Tables without a deal mode leave both pointers null and skip this.
  if (traits.dealMode) *traits.dealMode = traits.winDealMode;
  if (traits.dealModeKey) storeInt(traits.dealModeKey, traits.winDealMode);
  press(*winButton);
  table_.setToucheOff(kPopupLock);
  // The flags clear at 0.5 s (the frame's close, started first), then the home screen fades in.
  closeAnimated();
  // The sequence runs on the table, so the way home does not hang on the popup's layer, which is
  // closing at the same time.
  table_.runAction(engine::Sequence::create({engine::DelayTime::create(kHomeAfter), engine::CallFunc::create([] {
                                               engine::Director::instance().replaceScene(createHomeScreen(), kHomeFade);
                                             })}));
}

}  // namespace table
