// The card pieces the tables share: a run sent home shaking, and which saved snapshot a table
// resumes from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/history.h"
#include "engine/scene.h"
#include "table/table_cards.h"
#include "tests/support/harness.h"

namespace {

struct Snap {
  int moves = 0;
  bool damaged = false;
};

std::string problem(const Snap& s) { return s.damaged ? "damaged" : ""; }

TEST(TableCards, ARunThatFoundNoMoveShakesBackUnderItsHome) {
  testing_support::Harness h;
  engine::ScenePtr scene = engine::Scene::create();
  h.startScene(scene);
  std::vector<table::CardSprite> made;
  std::vector<engine::Sprite*> run, glows;
  for (int j = 0; j < 3; ++j) {
    made.push_back(table::addCardSprite(*scene, "Card_Glow_5.png", {400, 50.0f * static_cast<float>(j)}, 0.5f, 0.5f, 1));
    made.back().glow->setVisible(true);
    run.push_back(made.back().sprite.get());
    glows.push_back(made.back().glow.get());
  }
  glows.pop_back();  // a run may come with fewer glows than cards
  table::shakeRunHome(run, glows, {100.7f, 500}, 10, 30);
  h.frame();
  EXPECT_NE(run[0]->getPosition().x, 100.0f);  // still shaking
  h.advance(0.5);
  for (size_t j = 0; j < run.size(); ++j) {
    // Where the shake ends: the home's x truncated, `gap` lower a card, z-order from the first up.
    EXPECT_EQ(run[j]->getPosition(), (engine::Vec2{100, 500 - 30.0f * static_cast<float>(j)})) << j;
    EXPECT_EQ(run[j]->getLocalZOrder(), 10 + static_cast<int>(j));
  }
  EXPECT_FALSE(made[0].glow->isVisible());
  EXPECT_FALSE(made[1].glow->isVisible());
  EXPECT_TRUE(made[2].glow->isVisible());

  // One card shakes about its home wherever it stands, and ends at the home's height.
  run[0]->setPosition(260, 80);
  table::shakeCard(*run[0], {250.9f, 90});
  h.advance(0.5);
  EXPECT_EQ(run[0]->getPosition(), (engine::Vec2{250, 90}));
}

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
