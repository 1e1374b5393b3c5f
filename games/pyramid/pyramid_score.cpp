// The points of a removal with their labels and effects, the row-clear bonus, and the win test.

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "games/pyramid/pyramid.h"
#include "games/pyramid/pyramid_layout.h"
#include "table/texts.h"

using namespace pyramid;

// Call this once the cards are off the table: scoreRemoval judges the bonus row by what is left in
// it and may step rowCount up a row. The score state changes here directly, while everything drawn
// waits in one delayed callback.
void Pyramid::ScoreCalculate() {
  // The points count at once, so the move's snapshot holds them whenever it is taken; the player
  // sees them half a second into the removal.
  const RemovalPoints points = scoreRemoval(table());
  // The point and the z-order are copied because the callback runs later, when another removal may
  // have overwritten the members.
  const engine::Vec2 at = removalPoint;
  // moveScore only gathers the points; insertUserData adds them to score. A pair that clears row 7
  // gathers 50 + 500 = 550 and leaves two entries in _ScoreData, which an undo reads back.
  moveScore += points.points;
  _ScoreData.push_back({points.points, at.x, at.y});
  const int z = pickedZ;
  engine::Vec2 bonusAt;
  if (points.bonusRow != 0) {
    bonusAt = rowClearPoint(points.bonusRow);
    moveScore += points.bonus;
    _ScoreData.push_back({points.bonus, bonusAt.x, bonusAt.y});
  }

  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kScoreDelay), engine::CallFunc::create([this, points, at, z, bonusAt] {
         ParticalCreate(z, at);
         risingLabel("+" + table::intText(points.points), at, table::kGainColor, kPointsSeconds, kPointsRise);
         if (points.bonusRow == 0) return;

         auto banner = engine::Sprite::create("RowClear.png");
         banner->setPosition(bonusAt);
         banner->setScale(0);
         addChild(banner, kEffectZ);
         banner->runAction(engine::Sequence::create(
             {engine::DelayTime::create(kRowClearWait), engine::ScaleTo::create(kRowClearGrow, 1),
              engine::DelayTime::create(kRowClearHold), engine::ScaleTo::create(kRowClearShrink, 0),
              engine::RemoveSelf::create()}));

         // Nothing in the blast's own sequence removes it, so the one from an earlier row clear is
         // taken off before the member is overwritten.
         if (rowBlast) rowBlast->removeFromParent();
         rowBlast = engine::ParticleSystem::create("Bomb_Blast_Particle.plist");
         rowBlast->setPosition(bonusAt);
         rowBlast->setScale(1);
         addChild(rowBlast, kEffectZ);
         // Stopped at once so that no particle shows before resetSystem starts it after
         // kBlastStart.
         rowBlast->stopSystem();
         // The callbacks keep this emitter, even if rowBlast points to a newer one by then.
         auto blast = rowBlast;
         rowBlast->runAction(engine::Sequence::create(
             {engine::DelayTime::create(kBlastStart), engine::CallFunc::create([blast] { blast->resetSystem(); }),
              engine::DelayTime::create(kBlastLength), engine::CallFunc::create([blast] { blast->stopSystem(); })}));

         runAction(engine::Sequence::create({engine::DelayTime::create(kBlastStart), engine::CallFunc::create([] {
                                               engine::AudioEngine::instance().playEffect("dress up sparkle.mp3");
                                             })}));

         auto bonus = engine::Label::createWithTTF(table::intText(points.bonus), "ahronbd.ttf", 80);
         bonus->setTextColor(table::kGainColor);
         bonus->enableBold();
         bonus->enableOutline(engine::Color4B::black());
         bonus->setPosition(bonusAt);
         bonus->setScale(0);
         addChild(bonus, kEffectZ);
         bonus->runAction(engine::Sequence::create(
             {engine::DelayTime::create(kBonusWait), engine::ScaleTo::create(kBonusGrow, 1),
              engine::DelayTime::create(kBonusHold), engine::ScaleTo::create(kBonusShrink, 0),
              engine::RemoveSelf::create()}));
       })}));
}

void Pyramid::ChackGameDone() {
  // The removal is complete: its snapshot goes in before the win popup reads the history.
  commitPendingSnapshot();
  // Cards left on the stock or the waste do not hold back the win.
  if (isWon(table())) WinPopupCreate();
  else setToucheOff(kWinTestLock);
}
