// The shared layout helpers: rows stepped in whole units, points as fractions of the view.

#include <gtest/gtest.h>

#include "app/globals.h"
#include "table/table_layout.h"

namespace {

TEST(TableLayout, RowsAreCutAtEveryStep) {
  const engine::Size saved = ViewResolutionSize;
  ViewResolutionSize = {640, 1136};
  // 0.109 x 640 = 69.76: 49, 118 (118.76), 187 (187.76), 256.
  EXPECT_EQ(table::steppedX(0.078f, 0.109f, 1), 49);
  EXPECT_EQ(table::steppedX(0.078f, 0.109f, 2), 118);
  EXPECT_EQ(table::steppedX(0.078f, 0.109f, 4), 256);
  EXPECT_EQ(table::steppedX(0.078f, 0.12f, 8), 581);
  EXPECT_EQ(table::atView({0.5f, 0.25f}), engine::Vec2(320, 284));
  ViewResolutionSize = {640, 1400};
  EXPECT_FLOAT_EQ(table::atView({0.5f, 0.5f}).y, 700);
  ViewResolutionSize = saved;
}

}  // namespace
