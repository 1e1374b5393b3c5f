// The image sizes that the tables' layouts and hit areas depend on.
#pragma once

namespace resgen {

// Card faces and backs. At the Klondike and FreeCell scale (0.512, 0.506) a card is 63.5 x 87 units,
// which leaves 25 units between columns 89 apart and shows the corner index in a 35-unit fan; at the
// Spider and Tripeaks scale (0.452, 0.446) it is 56 x 77, narrower than the 60 units between Tripeaks
// neighbours; at the Pyramid scale 0.7 it is 87 x 120, just inside the 89-unit row spacing.
inline constexpr int kCardW = 124;
inline constexpr int kCardH = 172;

// Empty-pile bases, drawn at scale 1 next to cards at the Klondike scale (and at 0.939 between the
// Spider columns 62 units apart, at 1.44 under the Pyramid stock and waste).
inline constexpr int kBaseW = 64;
inline constexpr int kBaseH = 88;

inline constexpr int kScreenW = 640;
inline constexpr int kScreenH = 1136;

}  // namespace resgen
