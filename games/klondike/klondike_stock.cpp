// The draw-three stock: the stock list cut into threes, the group shown on the waste.

#include "engine/actions.h"
#include "games/klondike/klondike.h"
#include "games/klondike/klondike_layout.h"
#include "table/theme_names.h"

using namespace klondike;

// Brings the stock and waste in line with stockList and TapCardInt, so both must be set before the
// call. The cut is redone each time because a card taken from the list shifts the later ones into
// other groups.
void Klondike::StartCardChange() {
  TotalTapCard = groupCount(stockList.size());
  cutGroups(stockList, wasteGroups);

  auto faceDownOnStock = [this](int c) {
    showBack(c);
    cardSprites[c]->setPosition(stockPosition());
    cardSprites[c]->setScale(cardScaleX, cardScaleY);
    // A flip still running would go on to move the card and show its face. Stopping it also drops
    // its final callback, hence the landed call here.
    cardSprites[c]->stopAllActions();
    landings.landed(c);
    // Back on the stock no card is playable, whichever group it was shown in.
    card(c)._isReverse = false;
  };

  switch (stockStep(TapCardInt, TotalTapCard)) {
    case StockStep::Recycle:
      for (int c : stockList) faceDownOnStock(c);
      TapCardInt = 0;
      return;
    case StockStep::Reset:
      for (int c : stockList) {
        // Earlier groups may have been hidden by the HideEarlier step.
        cardSprites[c]->setVisible(true);
        faceDownOnStock(c);
      }
      break;
    case StockStep::HideEarlier:
      for (int g = 1; g < TapCardInt && g < kGroupSlots; ++g)
        for (int c : wasteGroups[g]) {
          cardSprites[c]->setVisible(false);
          if (card(c)._rowInt == 0) card(c)._isReverse = false;
        }
      break;
  }
  showWasteGroup();
}

void Klondike::showWasteGroup() {
  if (TapCardInt < 1 || TapCardInt >= kGroupSlots) return;
  const std::vector<int>& group = wasteGroups[TapCardInt];
  if (group.empty()) return;
  flipIndex = 0;
  card(group.front())._isReverse = true;
  // The first card goes to wastePos[3], the second to [2] and the third to [1]; the limit of three
  // keeps that index above 0.
  for (size_t n = 0; n < group.size() && n < 3; ++n) {
    const int c = group[n];
    landings.land(c, wastePos[3 - n], cardSprites[c]->getLocalZOrder());
    // The face is swapped while the card has no width, so the change is not seen; it then widens
    // as it slides.
    cardSprites[c]->runAction(engine::Sequence::create(
        {engine::Show::create(), engine::ScaleTo::create(kWasteFlipHalf, 0, cardScaleY),
         engine::Spawn::create({engine::MoveTo::create(kWasteFlipHalf, wastePos[3 - n]), engine::CallFunc::create([this, c] {
                                  showFace(c);
                                  ++flipIndex;
                                }),
                                engine::ScaleTo::create(kWasteFlipHalf, cardScaleX, cardScaleY)}),
         engine::CallFunc::create([this, c] { landings.landed(c); })}));
  }
}
