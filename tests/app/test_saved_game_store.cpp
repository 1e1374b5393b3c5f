// The saved-game store: SolitaireApp::InsertDataToPlist and SolitaireApp::DataLoad against the
// save files on disk.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_traits.h"
#include "app/solitaire_app.h"
#include "engine/plist.h"
#include "tests/app/app_fixture.h"
#include "tests/app/sample_snapshots.h"
#include "tests/engine/service_fixtures.h"

namespace {

using app::Game;
using engine::plist::Dict;
using engine::plist::Value;

class StoreTest : public app_testing::CoreTest {
 protected:
  // A save file as the launch leaves it: the game's key mapped to an empty dictionary.
  void freshSave(Game game) { ASSERT_TRUE(app::copyTemplate(game)); }

  template <class S>
  void setHistory(const std::vector<S>& items) {
    app::SnapshotGame<S>::history().load(items);
  }
  template <class S>
  const std::vector<S>& history() {
    return app::SnapshotGame<S>::history().elements();
  }
  Dict fileTree(Game game) { return engine::plist::readFile(app::savePath(game)); }
  const Dict* gameDict(const Dict& root, Game game) { return root.dict(app::gameInfo(game).name); }
};

// ---- the same behaviour for each of the five games

template <class S>
class EveryGame : public StoreTest {
 protected:
  static constexpr Game kGame = app::SnapshotGame<S>::kGame;
  void SetUp() override {
    level_int = static_cast<int>(kGame);
    openGates();
    freshSave(kGame);
  }
};

using SnapshotTypes = ::testing::Types<KlondikeUserData, SpiderUserData, FreeCellUserData, PyramidUserData, TripeaksUserData>;
TYPED_TEST_SUITE(EveryGame, SnapshotTypes);

TYPED_TEST(EveryGame, WriteThenReadGivesTheHistoryBackFieldByField) {
  const auto saved = samples::history<TypeParam>(3);
  this->setHistory(saved);
  timeCouter = 37;
  LoopMove = 2;
  SolitaireApp::InsertDataToPlist();

  EXPECT_EQ(WhichMoveStart, 2);
  Dict root = this->fileTree(this->kGame);
  const Dict* game = this->gameDict(root, this->kGame);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->text("Totalmoves"), "2");
  EXPECT_EQ(game->text("timeCouter"), "37");
  EXPECT_EQ(game->text("LoopMove"), "2");
  EXPECT_EQ(game->find("timeCouter")->kind(), engine::plist::Kind::String);
  // Written in the form the property-list writer gives a tree: sorted keys, one element kind each.
  EXPECT_EQ(engine::plist::serialize(root), *this->fileText(this->kGame));

  // Read back by the same process, and by a new one that knows nothing of the file.
  for (bool newProcess : {false, true}) {
    if (newProcess) app::forgetSaveFileCaches();
    this->template setHistory<TypeParam>({});
    EXPECT_EQ(SolitaireApp::DataLoad(app::readTotalmoves(this->kGame)), 3);
    EXPECT_EQ(this->template history<TypeParam>(), saved) << (newProcess ? "new process" : "same process");
  }
}

TYPED_TEST(EveryGame, ShorterHistoryOverALongerFileKeepsTheOlderEntries) {
  this->setHistory(samples::history<TypeParam>(9));
  SolitaireApp::InsertDataToPlist();
  const Dict before = *this->gameDict(this->fileTree(this->kGame), this->kGame);

  auto shorter = samples::history<TypeParam>(7);
  shorter.erase(shorter.begin(), shorter.begin() + 2);  // five snapshots unlike the first five
  for (int k = 0; k < 5; ++k) shorter[static_cast<size_t>(k)].moves = k;
  this->setHistory(shorter);
  SolitaireApp::InsertDataToPlist();

  Dict root = this->fileTree(this->kGame);
  const Dict* game = this->gameDict(root, this->kGame);
  EXPECT_EQ(game->text("Totalmoves"), "4");
  EXPECT_EQ(WhichMoveStart, 4);
  for (int k = 0; k < 9; ++k) {
    std::string key = "Stap_" + std::to_string(k);
    ASSERT_NE(game->dict(key), nullptr) << key;
    EXPECT_EQ(*game->dict(key) == *before.dict(key), k >= 5) << key;
  }
  app::forgetSaveFileCaches();
  EXPECT_EQ(SolitaireApp::DataLoad(4), 5);
  EXPECT_EQ(this->template history<TypeParam>(), shorter);
}

TYPED_TEST(EveryGame, AShortFileGivesTheSnapshotsItHas) {
  this->setHistory(samples::history<TypeParam>(2));
  SolitaireApp::InsertDataToPlist();
  EXPECT_EQ(SolitaireApp::DataLoad(3), 2);
  EXPECT_EQ(this->template history<TypeParam>().size(), 2u);
  EXPECT_TRUE(this->h.logged("Stap_2 is missing"));

  EXPECT_EQ(SolitaireApp::DataLoad(-1), 0);
  EXPECT_TRUE(this->template history<TypeParam>().empty());
}

// ---- index bases

TEST_F(StoreTest, KlondikeKeysPositionsByCardNumberFreeCellByIndex) {
  openGates();
  struct Case {
    Game game;
    const char* firstPosition;
    const char* lastPosition;
  };
  for (Case c : {Case{Game::Klondike, "1", "52"}, Case{Game::FreeCell, "0", "51"}}) {
    freshSave(c.game);
    level_int = static_cast<int>(c.game);
    if (c.game == Game::Klondike) setHistory(samples::history<KlondikeUserData>(1));
    if (c.game == Game::FreeCell) setHistory(samples::history<FreeCellUserData>(1));
    SolitaireApp::InsertDataToPlist();

    Dict root = fileTree(c.game);
    const Dict* stap = gameDict(root, c.game)->dict("Stap_0");
    ASSERT_NE(stap, nullptr);
    const Dict* cards = stap->dict("SequenceCardDataType");
    const Dict* positions = stap->dict("CardSpriteposition");
    EXPECT_TRUE(cards->dict("0") && cards->dict("51") && !cards->dict("52"));
    EXPECT_TRUE(positions->dict(c.firstPosition) && positions->dict(c.lastPosition));
    EXPECT_EQ(positions->size(), 52u);
    // Card 0 lies at the first position of the sample deal.
    EXPECT_EQ(positions->dict(c.firstPosition)->text("POSX"), "57.6");
    EXPECT_EQ(positions->dict(c.firstPosition)->text("POSY"), "970.144");
    EXPECT_EQ(cards->dict("0")->find("_isReverse")->kind(), engine::plist::Kind::True);
  }
}

// ---- when the store does nothing

TEST_F(StoreTest, LevelsTenAndTwentyTouchNoFileAndNoHistory) {
  openGates();
  for (Game g : app::kAllGames) freshSave(g);
  setHistory(samples::history<KlondikeUserData>(2));
  setHistory(samples::history<SpiderUserData>(2));
  const auto before = fileText(Game::Klondike);
  for (int level : {10, 20}) {
    level_int = level;
    SolitaireApp::InsertDataToPlist();
    EXPECT_EQ(SolitaireApp::DataLoad(1), 0);
  }
  EXPECT_EQ(fileText(Game::Klondike), before);
  EXPECT_EQ(history<KlondikeUserData>().size(), 2u);
  EXPECT_EQ(history<SpiderUserData>().size(), 2u);
  EXPECT_FALSE(h.logged("path = "));
}

TEST_F(StoreTest, AClosedGateLeavesFileHistoryAndCountersAlone) {
  struct Case {
    Game game;
    std::function<void()> fill;
    std::function<size_t()> size;
  };
  const Case cases[] = {
      {Game::Klondike, [this] { setHistory(samples::history<KlondikeUserData>(3)); }, [this] { return history<KlondikeUserData>().size(); }},
      {Game::FreeCell, [this] { setHistory(samples::history<FreeCellUserData>(3)); }, [this] { return history<FreeCellUserData>().size(); }},
      {Game::Pyramid, [this] { setHistory(samples::history<PyramidUserData>(3)); }, [this] { return history<PyramidUserData>().size(); }},
  };
  for (const Case& c : cases) {
    freshSave(c.game);
    const auto before = fileText(c.game);
    level_int = static_cast<int>(c.game);
    c.fill();
    WhichMoveStart = 77;
    SolitaireApp::InsertDataToPlist();
    EXPECT_EQ(fileText(c.game), before);
    EXPECT_EQ(WhichMoveStart, 77);
    EXPECT_EQ(SolitaireApp::DataLoad(2), 0);
    EXPECT_EQ(c.size(), 3u) << "a closed gate does not even clear the history";
  }
  EXPECT_FALSE(h.logged("path = "));
}

TEST_F(StoreTest, AnEmptyHistoryWritesNothingAtAll) {
  // A resumable Klondike game saved with its clock and undo floor, then a trip to the
  // background from the home screen, where the history of this run is still empty.
  openGates();
  freshSave(Game::Klondike);
  setHistory(samples::history<KlondikeUserData>(4));
  timeCouter = 120;
  LoopMove = 3;
  SolitaireApp::InsertDataToPlist();
  const auto before = fileText(Game::Klondike);

  app::resetGlobals();
  openGates();
  SolitaireApp::InsertDataToPlist();
  EXPECT_EQ(fileText(Game::Klondike), before);
  EXPECT_EQ(WhichMoveStart, 0);
  EXPECT_EQ(app::readTimeCouter(Game::Klondike), 120);
  EXPECT_EQ(app::readLoopMove(Game::Klondike), 3);
}

TEST_F(StoreTest, AMissingFileOrGameDictionaryIsNotCreated) {
  level_int = static_cast<int>(Game::Spider);
  setHistory(samples::history<SpiderUserData>(2));
  SolitaireApp::InsertDataToPlist();
  EXPECT_FALSE(h.writableFileExists("SpiderInfo.plist"));
  EXPECT_TRUE(h.logged("path = "));

  writeFileText(Game::Spider, engine::plist::serialize(Dict({{"Klondike", Value::dict(Dict())}})));
  const auto foreign = fileText(Game::Spider);
  SolitaireApp::InsertDataToPlist();
  EXPECT_EQ(fileText(Game::Spider), foreign);
  EXPECT_EQ(SolitaireApp::DataLoad(1), 0);
  EXPECT_TRUE(history<SpiderUserData>().empty());
}

// ---- the file is the truth

TEST_F(StoreTest, AFailedWriteKeepsTheOldFileAndIsNotTakenForASave) {
  level_int = static_cast<int>(Game::Spider);
  freshSave(Game::Spider);
  setHistory(samples::history<SpiderUserData>(1));
  SolitaireApp::InsertDataToPlist();
  const auto before = fileText(Game::Spider);
  ASSERT_TRUE(before);

  auto& spider = app::SnapshotGame<SpiderUserData>::history();
  spider.load(samples::history<SpiderUserData>(6));
  {
    engine::testing::FileSizeLimit limit(before->size() + 1000);
    SolitaireApp::InsertDataToPlist();
  }
  EXPECT_EQ(fileText(Game::Spider), before);
  EXPECT_TRUE(h.logged("cannot write"));
  EXPECT_TRUE(spider.changedSinceSave());
  // Nothing of the failed save lingers in memory either.
  EXPECT_EQ(SolitaireApp::DataLoad(5), 1);

  spider.load(samples::history<SpiderUserData>(6));
  SolitaireApp::InsertDataToPlist();
  EXPECT_FALSE(spider.changedSinceSave());
  EXPECT_EQ(SolitaireApp::DataLoad(5), 6);
}

TEST_F(StoreTest, AFileChangedByAnotherWriterIsReadAgain) {
  level_int = static_cast<int>(Game::Tripeaks);
  freshSave(Game::Tripeaks);
  setHistory(samples::history<TripeaksUserData>(3));
  SolitaireApp::InsertDataToPlist();

  // Someone else rewrites the file: a new root key, a new game-level key, another clock.
  Dict root = fileTree(Game::Tripeaks);
  root.set("fromElsewhere", Value::integer(1));
  root.ensureDict("Tripeaks").set("note", Value::string("kept"));
  root.ensureDict("Tripeaks").set("timeCouter", Value::string("999"));
  ASSERT_TRUE(engine::plist::writeFile(app::savePath(Game::Tripeaks), root));
  EXPECT_EQ(app::readTimeCouter(Game::Tripeaks), 999);

  timeCouter = 5;
  SolitaireApp::InsertDataToPlist();
  Dict after = fileTree(Game::Tripeaks);
  EXPECT_EQ(after.text("fromElsewhere"), "1");
  EXPECT_EQ(gameDict(after, Game::Tripeaks)->text("note"), "kept");
  EXPECT_EQ(gameDict(after, Game::Tripeaks)->text("timeCouter"), "5");

  // Removed by a restart: the next save finds no file and creates none.
  engine::FileUtils::removeFile(app::savePath(Game::Tripeaks));
  SolitaireApp::InsertDataToPlist();
  EXPECT_FALSE(h.writableFileExists("TripeaksInfo.plist"));
}

TEST_F(StoreTest, EveryChangeToTheHistoryIsCountedAndASaveRecordsIt) {
  level_int = static_cast<int>(Game::Spider);
  freshSave(Game::Spider);
  auto& spider = app::SnapshotGame<SpiderUserData>::history();
  spider.push_back(samples::snapshot<SpiderUserData>(0));
  spider.push_back(samples::snapshot<SpiderUserData>(1));
  SolitaireApp::InsertDataToPlist();
  EXPECT_FALSE(spider.changedSinceSave());

  // Undo, then a different move: the same move count as the save, but not the same history.
  spider.pop_back();
  spider.push_back(samples::snapshot<SpiderUserData>(2));
  spider.back().moves = 1;
  EXPECT_EQ(spider.back().moves, WhichMoveStart);
  EXPECT_TRUE(spider.changedSinceSave());

  const uint64_t before = spider.changeCount();
  spider.truncate(1);
  spider.truncate(5);  // nothing to cut
  spider.load({});
  EXPECT_EQ(spider.changeCount(), before + 2);
}

TEST_F(StoreTest, AReadOfTheWholeHistoryCountsAsSavedAShortReadDoesNot) {
  level_int = static_cast<int>(Game::Spider);
  freshSave(Game::Spider);
  auto& spider = app::SnapshotGame<SpiderUserData>::history();
  spider.load(samples::history<SpiderUserData>(3));
  SolitaireApp::InsertDataToPlist();

  // A resume: the history read is the one in the file, so the next ad break has nothing to save.
  for (bool newProcess : {false, true}) {
    if (newProcess) app::forgetSaveFileCaches();
    spider.load({});
    ASSERT_EQ(SolitaireApp::DataLoad(2), 3);
    EXPECT_FALSE(spider.changedSinceSave()) << (newProcess ? "new process" : "same process");
  }
  // Fewer snapshots than asked for: the file is behind the count, and the next save mends it.
  ASSERT_EQ(SolitaireApp::DataLoad(4), 3);
  EXPECT_TRUE(spider.changedSinceSave());
  ASSERT_EQ(SolitaireApp::DataLoad(-1), 0);
  EXPECT_TRUE(spider.changedSinceSave());
}

}  // namespace
