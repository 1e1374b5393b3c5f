// Auto-complete: offered once every column is one run; each step plays the first bottom card
// that fits a foundation, as a move of its own with its own snapshot, until the win.

#include "app/globals.h"
#include "engine/actions.h"
#include "games/freecell/freecell.h"
#include "games/freecell/freecell_layout.h"

using namespace freecell;

bool FreeCell::autoCompleteRunning() const { return autoButton && autoButton->getTag() == kAutoRunningTag; }

bool FreeCell::touchesMayReturn() const {
  // The win popup's button takes touches also when auto-complete brought the win.
  if (winPopupOpen()) return true;
  return !autoCompleteRunning();
}

void FreeCell::ChackAutoBtnDisplay() {
  if (!autoCompleteApplies(board())) return;
  autoButton->setTag(kAutoOfferedTag);
  autoButton->setVisible(true);
}

void FreeCell::autoCompleteStart() {
  touchesOff();
  pressSound();
  autoButton->stopAllActions();
  autoButton->setScale(1.0f);
  autoButton->setTag(kAutoRunningTag);
  jellyEffect(*autoButton);
  scheduleOnce([this](float) { MagicFunction(); }, kAutoFirstStep, "MagicFunction");
}

void FreeCell::MagicFunction() {
  commitPendingSnapshot();
  movePoints = 0;
  _ScoreData.clear();
  autoCard = -1;
  targetIsFoundation = true;
  targetIsEmptyPile = false;
  const std::optional<AutoStep> step = findAutoStep(board());
  if (!step) {
    // Nothing fits (an undo broke the columns' order after the offer): auto-complete ends and
    // the table takes touches again; the next move may offer it anew.
    autoButton->setTag(0);
    autoButton->setVisible(false);
    setTouche(1);
    return;
  }
  targetPile = step->foundation;
  autoCard = step->card;
  sourcePile = step->sourcePile;
  movingRun.assign(1, autoCard);
  MagicAction();
}

void FreeCell::MagicAction() {
  const int k = targetPile;
  const std::vector<CardDataType>& f = Collect_Card[k];
  movePos = foundationBases[k]->getPosition();
  moveZ = f.empty() ? kFoundationFirstZ : cardSprites[static_cast<size_t>(f.back()._WhichLine)]->getLocalZOrder() + 1;
  // The move is applied a moment later with the step's own parameters.
  const int id = autoCard, source = sourcePile, z = moveZ;
  const engine::Vec2 at = movePos;
  runAction(engine::Sequence::create({engine::DelayTime::create(kAutoCardDelay), engine::CallFunc::create([=, this] {
                                        cardSprites[static_cast<size_t>(id)]->setLocalZOrder(kRaisedZ);
                                        movingRun.assign(1, id);
                                        sourcePile = source;
                                        targetPile = k;
                                        targetIsFoundation = true;
                                        targetIsEmptyPile = false;
                                        movePos = at;
                                        moveZ = z;
                                        dragged = 0;
                                        VectorDataChange();
                                      })}));
}
