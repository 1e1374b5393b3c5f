// Which saved snapshot a table resumes from.

#include <gtest/gtest.h>

#include <string>

#include "app/history.h"
#include "table/table_cards.h"
#include "tests/support/harness.h"

namespace {

struct Snap {
  int moves = 0;
  bool damaged = false;
};

std::string problem(const Snap& s) { return s.damaged ? "damaged" : ""; }

TEST(TableResume, TheSavedMoveElseTheLastReadElseADeal) {
  testing_support::Harness h;
  app::History<Snap> history;
  history.load({{0}, {1}, {2}});
  struct Case {
    int saved;
    int index;
  } cases[] = {{2, 2}, {0, 0}, {7, 2}, {-1, 2}};
  for (const Case& c : cases) EXPECT_EQ(table::resumeSnapshotIndex(history, c.saved, problem, "Test"), c.index) << c.saved;

  history.load({{0}, {1, true}});
  EXPECT_EQ(table::resumeSnapshotIndex(history, 1, problem, "Test"), -1);
  EXPECT_TRUE(h.logged("saved Test snapshot 1 cannot be laid out (damaged)"));
  EXPECT_EQ(table::resumeSnapshotIndex(history, 0, problem, "Test"), 0);
  history.clear();
  EXPECT_EQ(table::resumeSnapshotIndex(history, 0, problem, "Test"), -1);
}

}  // namespace
