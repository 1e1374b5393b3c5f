#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/plist.h"
#include "engine/xml_text.h"
#include "service_fixtures.h"

namespace {

using engine::KeyValueStore;
using engine::testing::FileSizeLimit;
using engine::testing::LogRecorder;
using engine::testing::ScratchFolder;

class StoreInFolder : public ::testing::Test {
 protected:
  // The writable path has to be set first, because the store looks for its file there. A failed
  // assertion here also keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(engine::FileUtils::instance().setWritablePath(folder_.path()));
    store_.openInWritableFolder();
  }
  // Rereads the file into the same store, so values that were set but not flushed are lost.
  void reopen() { store_.open(path()); }
  std::string path() const { return folder_.file(std::string(KeyValueStore::kFileName)); }

  // Declared before the store and so destroyed after it: the folder outlives the store that points
  // into it.
  ScratchFolder folder_;
  KeyValueStore store_;
};

TEST_F(StoreInFolder, ValuesSurviveAFlushAndReopen) {
  store_.setBool("isMusicOn", true);
  store_.setBool("isSoundOn", false);
  store_.setInt("Total_Coin", 1500);
  // The lowest int has no positive counterpart, so it catches a parser that reads the digits first
  // and negates them afterwards.
  store_.setInt("lowest", std::numeric_limits<int>::min());
  store_.setFloat("AdScaleRatio", 0.1f);
  // Neither 0.1 nor 1/3 is exact in binary. Both are later compared with plain equality, so the
  // stored text needs enough digits to restore the very same float.
  store_.setFloat("third", 1.0f / 3.0f);
  store_.setString("nextRewardAdTime", "1735300000123");
  // These characters have meaning in XML and have to be escaped on writing.
  store_.setString("markup", "<a & b>");
  ASSERT_TRUE(store_.flush());
  // Exactly one entry: the flush leaves no temporary file behind.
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

// Characters XML 1.0 cannot hold, as an edit or another program may have left them (as
// references or as themselves) or a value set now holds them, read and write as U+FFFD, so every
// file written stays one that any XML reader takes. A carriage return is kept.
TEST_F(StoreInFolder, CharactersXmlCannotHoldReadAndWriteAsReplacements) {
  const std::string r = "\xef\xbf\xbd";
  ASSERT_TRUE(engine::FileUtils::writeFileAtomic(
      path(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>name</key>"
              "<string>a&#1;b\x02" "c&#13;d\xef\xbf\xbe" "e&#xFFFF;</string></dict></plist>"));
  reopen();
  const std::string name = "a" + r + "b" + r + "c\rd" + r + "e" + r;
  EXPECT_EQ(store_.getString("name"), name);
  store_.setString("typed", "x\x1fy\x7f");
  ASSERT_TRUE(store_.flush());

  const std::string text = engine::FileUtils::readFile(path()).value_or("");
  EXPECT_TRUE(engine::xml::isXmlText(text)) << text;
  for (size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 1)) {
    EXPECT_EQ(text.compare(at, 5, "&#13;"), 0) << text;
  }
  reopen();
  EXPECT_EQ(store_.getString("name"), name);
  EXPECT_EQ(store_.getString("typed"), "x" + r + "y\x7f");
  store_.setString("typed", "x" + r + "y\x7f");  // what it reads already: nothing to write
  ASSERT_TRUE(store_.flush());
  EXPECT_EQ(engine::FileUtils::readFile(path()).value_or(""), text);
}

// A value as a hand edit or another version may have stored it, and what each getter reads.
struct Lenient {
  const char* stored;  // the element after the key
  bool asBool;
  int asInt;
  float asFloat;
  const char* asString;
  int unreadableAs;  // how many of the four getters log that it does not read as their type
};

TEST_F(StoreInFolder, ValuesReadLenientlyAndUnreadableOnesAsDefaultsLoggedOnce) {
  const Lenient cases[] = {
      {"<integer>250</integer>", false, 250, 250.0f, "250", 1},  // not 0 or 1: no boolean
      {"<string>250</string>", false, 250, 250.0f, "250", 1},
      {"<string> -7 </string>", false, -7, -7.0f, " -7 ", 1},
      {"<real>250.0</real>", false, 250, 250.0f, "250.0", 1},
      {"<real>2.5</real>", false, 0, 2.5f, "2.5", 2},
      {"<integer>1</integer>", true, 1, 1.0f, "1", 0},
      {"<integer>0</integer>", false, 0, 0.0f, "0", 0},
      {"<true/>", true, 0, 0.0f, "", 3},
      {"<string>abc</string>", false, 0, 0.0f, "abc", 3},
      {"<string>99999999999</string>", false, 0, 99999999999.0f, "99999999999", 2},
      {"<dict/>", false, 0, 0.0f, "", 4},
  };
  for (const Lenient& c : cases) {
    const std::string file = std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key>") +
                             c.stored + "</dict></plist>";
    ASSERT_TRUE(engine::FileUtils::writeFileAtomic(path(), file));
    // Which getters find it unreadable, each on a store that has said nothing yet.
    int unreadable = 0;
    for (int getter = 0; getter < 4; ++getter) {
      reopen();
      LogRecorder one;
      if (getter == 0) store_.getBool("k");
      if (getter == 1) store_.getInt("k");
      if (getter == 2) store_.getFloat("k");
      if (getter == 3) store_.getString("k");
      unreadable += static_cast<int>(one.lines().size());
    }
    EXPECT_EQ(unreadable, c.unreadableAs) << c.stored;
    reopen();
    LogRecorder log;
    for (int twice = 0; twice < 2; ++twice) {
      EXPECT_EQ(store_.getBool("k"), c.asBool) << c.stored;
      EXPECT_EQ(store_.getInt("k"), c.asInt) << c.stored;
      EXPECT_EQ(store_.getFloat("k"), c.asFloat) << c.stored;
      EXPECT_EQ(store_.getString("k"), c.asString) << c.stored;
    }
    EXPECT_EQ(static_cast<int>(log.lines().size()), std::min(c.unreadableAs, 1)) << c.stored;
    if (!log.lines().empty()) {
      EXPECT_NE(log.lines()[0].find("\"k\""), std::string::npos) << log.lines()[0];
    }
    // Storing what it already reads as leaves it as it is in the file.
    store_.setBool("k", c.asBool);
    store_.setInt("k", c.asInt);
    store_.setString("k", c.asString);
    ASSERT_TRUE(store_.flush());
    EXPECT_EQ(engine::FileUtils::readFile(path()).value_or(""), file) << c.stored;
  }
  // A missing key reads as the defaults without a word; a change is written in its own type.
  LogRecorder log;
  EXPECT_FALSE(store_.getBool("missing"));
  EXPECT_EQ(store_.getInt("missing"), 0);
  EXPECT_EQ(store_.getString("missing"), "");
  EXPECT_TRUE(log.lines().empty());
  store_.setInt("k", 5);
  ASSERT_TRUE(store_.flush());
  reopen();
  EXPECT_EQ(store_.contents().find("k")->kind(), engine::plist::Kind::Integer);
  EXPECT_EQ(store_.getInt("k"), 5);
}

TEST_F(StoreInFolder, NothingIsWrittenBeforeAFlush) {
  store_.setInt("Total_Coin", 10);
  EXPECT_TRUE(folder_.entries().empty());
  ASSERT_TRUE(store_.flush());
  // Never flushed, so the reopen brings back 10.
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
    // The 64 KiB string cannot fit into 4096 bytes, so the write fails. The limit ends with this
    // block, which lets the later flush succeed.
    FileSizeLimit limit(4096);
    EXPECT_FALSE(store_.flush());
    EXPECT_FALSE(log.lines().empty());
  }
  EXPECT_EQ(store_.getString("big").size(), 64u * 1024);  // still in memory
  // A second store looks at the file, because reopening the first would throw away the unsaved
  // values being tested.
  KeyValueStore other;
  other.open(path());
  EXPECT_EQ(other.getInt("Total_Coin"), 10);
  EXPECT_EQ(other.getString("big"), "");
  // No setter was called since the failure, so the store must still regard its values as unsaved.
  EXPECT_TRUE(store_.flush());  // the next flush writes it all
  other.open(path());
  EXPECT_EQ(other.getString("big").size(), 64u * 1024);
}

TEST_F(StoreInFolder, DamagedFileReadsEmptyAndIsKeptUntilTheNextFlush) {
  // Cut off inside the number. The store must not pick up the partial 15; the coins read as 0.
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
  // The first real write moves the damaged text aside under an added suffix, so it can still be
  // recovered.
  EXPECT_EQ(engine::FileUtils::readFile(path() + ".damaged").value_or(""), damaged);
}

TEST(StoreInMemory, HoldsValuesButWritesNoFile) {
  ScratchFolder folder;
  KeyValueStore store;
  store.open(folder.file("settings.plist"));
  store.setInt("Total_Coin", 5);
  ASSERT_TRUE(store.flush());
  // Discards the values from the file, so the coins read 0 and not 5. From here on a flush reports
  // success without writing.
  store.openInMemory();  // as the harness resets it
  EXPECT_EQ(store.getInt("Total_Coin"), 0);
  store.setInt("MagicTotal", 3);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(store.getInt("MagicTotal"), 3);
  EXPECT_EQ(engine::plist::readFile(folder.file("settings.plist")).text("MagicTotal"), "");
}

}  // namespace
