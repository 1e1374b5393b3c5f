#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/plist.h"
#include "service_fixtures.h"

namespace {

using engine::KeyValueStore;
using engine::testing::FileSizeLimit;
using engine::testing::LogRecorder;
using engine::testing::ScratchFolder;

class StoreInFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::FileUtils::instance().setWritablePath(folder_.path()));
    store_.openInWritableFolder();
  }
  void reopen() { store_.open(path()); }
  std::string path() const { return folder_.file(std::string(KeyValueStore::kFileName)); }

  ScratchFolder folder_;
  KeyValueStore store_;
};

TEST_F(StoreInFolder, ValuesSurviveAFlushAndReopen) {
  store_.setBool("isMusicOn", true);
  store_.setBool("isSoundOn", false);
  store_.setInt("Total_Coin", 1500);
  store_.setInt("lowest", std::numeric_limits<int>::min());
  store_.setFloat("AdScaleRatio", 0.1f);
  store_.setFloat("third", 1.0f / 3.0f);
  store_.setString("nextRewardAdTime", "1735300000123");
  store_.setString("markup", "<a & b>");
  ASSERT_TRUE(store_.flush());
  EXPECT_EQ(folder_.entries(), std::vector<std::string>{std::string(KeyValueStore::kFileName)});

  reopen();
  EXPECT_TRUE(store_.getBool("isMusicOn"));
  EXPECT_FALSE(store_.getBool("isSoundOn"));
  EXPECT_EQ(store_.getInt("Total_Coin"), 1500);
  EXPECT_EQ(store_.getInt("lowest"), std::numeric_limits<int>::min());
  EXPECT_EQ(store_.getFloat("AdScaleRatio"), 0.1f);
  EXPECT_EQ(store_.getFloat("third"), 1.0f / 3.0f);
  EXPECT_EQ(store_.getString("nextRewardAdTime"), "1735300000123");
  EXPECT_EQ(store_.getString("markup"), "<a & b>");
}

TEST_F(StoreInFolder, MissingKeysAndOtherTypesReadAsDefaults) {
  store_.setBool("b", true);
  store_.setInt("i", 7);
  store_.setFloat("f", 2.5f);
  store_.setString("s", "5");
  for (const char* key : {"missing", "b", "i", "f", "s"}) {
    std::string k = key;
    if (k != "b") {
      EXPECT_FALSE(store_.getBool(k)) << k;
    }
    if (k != "i") {
      EXPECT_EQ(store_.getInt(k), 0) << k;
    }
    if (k != "f") {
      EXPECT_EQ(store_.getFloat(k), 0.0f) << k;
    }
    if (k != "s") {
      EXPECT_EQ(store_.getString(k), "") << k;
    }
  }
  store_.setString("i", "now a string");  // a later write of another type replaces the value
  EXPECT_EQ(store_.getInt("i"), 0);
  EXPECT_EQ(store_.getString("i"), "now a string");
}

TEST_F(StoreInFolder, NothingIsWrittenBeforeAFlush) {
  store_.setInt("Total_Coin", 10);
  EXPECT_TRUE(folder_.entries().empty());
  ASSERT_TRUE(store_.flush());
  store_.setInt("Total_Coin", 20);
  reopen();
  EXPECT_EQ(store_.getInt("Total_Coin"), 10);
}

TEST_F(StoreInFolder, FailedFlushKeepsTheOldFileAndTheValues) {
  store_.setInt("Total_Coin", 10);
  ASSERT_TRUE(store_.flush());
  store_.setString("big", std::string(64 * 1024, 'x'));
  {
    LogRecorder log;
    FileSizeLimit limit(4096);
    EXPECT_FALSE(store_.flush());
    EXPECT_FALSE(log.lines().empty());
  }
  EXPECT_EQ(store_.getString("big").size(), 64u * 1024);  // still in memory
  KeyValueStore other;
  other.open(path());
  EXPECT_EQ(other.getInt("Total_Coin"), 10);
  EXPECT_EQ(other.getString("big"), "");
  EXPECT_TRUE(store_.flush());  // the next flush writes it all
  other.open(path());
  EXPECT_EQ(other.getString("big").size(), 64u * 1024);
}

TEST_F(StoreInFolder, DamagedFileReadsEmptyAndIsKeptUntilTheNextFlush) {
  const std::string damaged = "<?xml version=\"1.0\"?><plist><dict><key>Total_Coin</key><integer>15";
  ASSERT_TRUE(engine::FileUtils::writeFileAtomic(path(), damaged));
  LogRecorder log;
  reopen();
  EXPECT_FALSE(log.lines().empty());
  EXPECT_EQ(store_.getInt("Total_Coin"), 0);
  EXPECT_TRUE(store_.flush());  // nothing changed: nothing written
  EXPECT_EQ(engine::FileUtils::readFile(path()).value_or(""), damaged);

  store_.setInt("Total_Coin", 100);
  ASSERT_TRUE(store_.flush());
  reopen();
  EXPECT_EQ(store_.getInt("Total_Coin"), 100);
  EXPECT_EQ(engine::FileUtils::readFile(path() + ".damaged").value_or(""), damaged);
}

TEST(StoreInMemory, HoldsValuesButWritesNoFile) {
  ScratchFolder folder;
  KeyValueStore store;
  store.open(folder.file("settings.plist"));
  store.setInt("Total_Coin", 5);
  ASSERT_TRUE(store.flush());
  store.openInMemory();  // as the harness resets it
  EXPECT_EQ(store.getInt("Total_Coin"), 0);
  store.setInt("MagicTotal", 3);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(store.getInt("MagicTotal"), 3);
  EXPECT_EQ(engine::plist::readFile(folder.file("settings.plist")).text("MagicTotal"), "");
}

}  // namespace
