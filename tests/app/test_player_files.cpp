// The six files kept for the player (the settings and the five saves) when they cannot be used
// as they are: what a launch and a game's first save read and write, and that the player's
// bytes survive.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/solitaire_app.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/plist.h"
#include "tests/app/app_fixture.h"
#include "tests/engine/service_fixtures.h"

namespace {

using app::Game;
using engine::FileUtils;
using engine::plist::Dict;
using engine::plist::Value;
using testing_support::Harness;

namespace fs = std::filesystem;

const std::string kSettings = "settings.plist";

// How a file stands on the disk before the launch.
enum class Kind { Missing, Empty, Truncated, Garbage, WrongRoot, Folder, AboveCap, Unreadable };
struct Case {
  const char* name;
  Kind kind;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {{"missing", Kind::Missing},     {"empty", Kind::Empty},        {"truncated", Kind::Truncated},
                       {"garbage", Kind::Garbage},     {"wrongRoot", Kind::WrongRoot}, {"folder", Kind::Folder},
                       {"aboveCap", Kind::AboveCap},   {"unreadable", Kind::Unreadable}};

bool damagedKind(Kind k) {
  return k == Kind::Empty || k == Kind::Truncated || k == Kind::Garbage || k == Kind::WrongRoot || k == Kind::AboveCap;
}
bool unusableKind(Kind k) { return k == Kind::Folder || k == Kind::Unreadable; }

std::string plistText(const Dict& root) { return engine::plist::serialize(root); }

// A well-formed file of the player's: settings with 555 coins, or a saved deal.
std::string goodFile(const std::string& name) {
  Dict root;
  if (name == kSettings) {
    root.set("isGameLaunchFirstTime", Value::boolean(true));
    root.set("Total_Coin", Value::integer(555));
    root.set("KlondikeHighScore", Value::integer(4321));
  } else {
    Dict game;
    game.set("IsFirstTime", Value::string("1"));
    game.set("Totalmoves", Value::string("0"));
    root.set(name.substr(0, name.find("Info.plist")), Value::dict(game));
  }
  return plistText(root);
}

// A file of that many zero bytes that takes no room on the disk.
void sparseFile(const std::string& path, uint64_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
  ::close(fd);
}

class PlayerFiles : public ::testing::TestWithParam<Case> {
 protected:
  ~PlayerFiles() override { app_testing::freshCore(); }

  std::string file(const std::string& name) const { return disk.file(name); }

  // Puts the file in the state of the case; returns its bytes, when there are some to compare.
  std::optional<std::string> prepare(const std::string& name, Kind kind, uint64_t cap) {
    const std::string path = file(name);
    const std::string good = goodFile(name);
    fs::remove_all(path);  // an earlier run's copy of the template
    std::optional<std::string> bytes;
    switch (kind) {
      case Kind::Missing:
        return std::nullopt;
      case Kind::Empty:
        bytes = "";
        break;
      case Kind::Truncated:
        bytes = good.substr(0, good.size() / 2);
        break;
      case Kind::Garbage:
        bytes = std::string("bplist00\0\x01\xff\xfe", 12);
        break;
      case Kind::WrongRoot:
        bytes = "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>1</string></array></plist>";
        break;
      case Kind::Folder:
        fs::create_directory(path);
        fs::create_directory(path + "/inside");
        return std::nullopt;
      case Kind::AboveCap:
        sparseFile(path, cap + 1);
        return std::nullopt;
      case Kind::Unreadable:
        bytes = good;
        seam.makeUnreadable(path);
        break;
    }
    FileUtils::writeFileAtomic(path, *bytes);
    return bytes;
  }

  // One run of the program: the launch, and `during` before it ends.
  void run(const std::function<void(Harness&)>& during) {
    app_testing::freshCore();
    Harness h;
    FileUtils::instance().setWritablePath(disk.path());
    h.store().open(file(kSettings));
    ASSERT_TRUE(h.startApp([] { return std::make_unique<SolitaireApp>(); }));
    during(h);
    h.store().flush();  // as the program does when it ends
    logs = h.logs();
  }

  int logCount(const std::string& part) const {
    int n = 0;
    for (const std::string& line : logs) n += line.find(part) != std::string::npos;
    return n;
  }

  // What is in the folder beside the six files and their kept copies.
  std::vector<std::string> strays() const {
    std::vector<std::string> out;
    for (const std::string& name : disk.entries()) {
      if (name.find(".tmp-") != std::string::npos) out.push_back(name);
    }
    return out;
  }

  engine::testing::ScratchFolder disk;
  engine::testing::DiskSeam seam;
  std::vector<std::string> logs;
};

TEST_P(PlayerFiles, SettingsThatCannotBeUsed) {
  const Kind kind = GetParam().kind;
  const std::string path = file(kSettings);
  std::optional<std::string> before = prepare(kSettings, kind, engine::KeyValueStore::kMaxFileBytes);
  run([&](Harness& h) {
    // Read: the player's values only from a good file; else a first launch's, in memory at least.
    EXPECT_EQ(Total_Coin, 100);
    EXPECT_EQ(KlondikeHighScore, 0);
    h.store().setInt("Total_Coin", 90);  // a purchase
    h.store().flush();
    h.store().setInt("Total_Coin", 80);
    h.store().flush();
    EXPECT_EQ(h.store().getInt("Total_Coin"), 80);
  });
  seam.makeReadable(path);  // for the checks
  if (unusableKind(kind)) {
    // Never written this run: the folder or the player's bytes are as they were.
    if (kind == Kind::Folder) {
      EXPECT_TRUE(fs::is_directory(path + "/inside"));
    } else {
      EXPECT_EQ(FileUtils::readFile(path), before);
    }
    EXPECT_FALSE(fs::exists(path + ".damaged"));
    EXPECT_EQ(logCount("the settings will not be saved this run"), 1);
    EXPECT_EQ(logCount("cannot write"), 0);
  } else {
    // Written: the new values, and a damaged file's bytes kept beside it.
    EXPECT_EQ(engine::plist::readFile(path).find("Total_Coin")->toInt(), 80);
    if (kind == Kind::AboveCap) {
      EXPECT_EQ(fs::file_size(path + ".damaged"), engine::KeyValueStore::kMaxFileBytes + 1);
      EXPECT_EQ(logCount("it holds 4194305 bytes, above the 4194304 bytes such a file may hold"), 1);
    } else if (before) {
      EXPECT_EQ(FileUtils::readFile(path + ".damaged"), before);
    }
    EXPECT_EQ(fs::exists(path + ".damaged"), damagedKind(kind));
    EXPECT_EQ(logCount("a first start"), kind == Kind::Missing ? 1 : 0);
  }
  EXPECT_EQ(strays(), std::vector<std::string>{});
}

TEST_P(PlayerFiles, SaveFilesThatCannotBeUsed) {
  const Kind kind = GetParam().kind;
  for (Game game : app::kAllGames) {
    const std::string name(app::gameInfo(game).fileName);
    SCOPED_TRACE(name);
    const std::string path = file(name);
    std::optional<std::string> before = prepare(name, kind, app::kMaxSaveFileBytes);
    run([&](Harness&) {
      // Read: no deal to resume (a missing file was given its template at the launch).
      EXPECT_EQ(app::readIsFirstTime(game), 0);
      // A game's set-up deals and marks its deal in the file.
      const bool wrote = app::writeGameString(game, "IsFirstTime", "1");
      EXPECT_EQ(wrote, !unusableKind(kind));
      EXPECT_EQ(app::readIsFirstTime(game), 1);  // from memory when the file is not kept
      app::writeGameString(game, "timeCouter", "12");
    });
    seam.makeReadable(path);    if (unusableKind(kind)) {
      if (kind == Kind::Folder) {
        EXPECT_TRUE(fs::is_directory(path + "/inside"));
      } else {
        EXPECT_EQ(FileUtils::readFile(path), before);
      }
      EXPECT_FALSE(fs::exists(path + ".damaged"));
      EXPECT_EQ(logCount("the " + std::string(app::gameInfo(game).name) + " game will not be saved this run"), 1);
      EXPECT_EQ(logCount("cannot write"), 0);
    } else {
      const Dict written = engine::plist::readFile(path);
      const Dict* dict = written.dict(app::gameInfo(game).name);
      ASSERT_NE(dict, nullptr);
      EXPECT_EQ(dict->text("IsFirstTime"), "1");
      EXPECT_EQ(dict->text("timeCouter"), "12");
      if (kind == Kind::AboveCap) {
        EXPECT_EQ(fs::file_size(path + ".damaged"), app::kMaxSaveFileBytes + 1);
        EXPECT_EQ(logCount("it holds 268435457 bytes, above the 268435456 bytes such a file may hold"), 1);
      } else if (before) {
        EXPECT_EQ(FileUtils::readFile(path + ".damaged"), before);
      }
      EXPECT_EQ(fs::exists(path + ".damaged"), damagedKind(kind));
    }
    EXPECT_EQ(strays(), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Files, PlayerFiles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

class PlayerFilesOverRuns : public PlayerFiles {};

TEST_F(PlayerFilesOverRuns, ASecondDamagedFileIsKeptBesideTheFirst) {
  const std::string settings = file(kSettings);
  const std::string klondike = file("KlondikeInfo.plist");
  for (const char* damage : {"first damage", "second damage"}) {
    FileUtils::writeFileAtomic(settings, damage);
    FileUtils::writeFileAtomic(klondike, damage);
    run([](Harness&) { app::writeGameString(Game::Klondike, "IsFirstTime", "1"); });
  }
  for (const std::string& path : {settings, klondike}) {
    EXPECT_EQ(FileUtils::readFile(path + ".damaged").value_or(""), "first damage") << path;
    EXPECT_EQ(FileUtils::readFile(path + ".damaged-2").value_or(""), "second damage") << path;
    ASSERT_EQ(engine::plist::parse(FileUtils::readFile(path).value_or("")).empty(), false) << path;
  }
}

TEST_F(PlayerFilesOverRuns, TheLaunchRemovesWhatInterruptedSavesLeft) {
  run([](Harness&) {});
  std::vector<std::string> six = disk.entries();
  const std::vector<std::string> leftovers = {"settings.plist.tmp-a1B2c3", "KlondikeInfo.plist.tmp-ZZZZZZ",
                                              "TripeaksInfo.plist.tmp-000abc"};
  for (const std::string& name : leftovers) {
    FileUtils::writeFileAtomic(file(name), "half a save");
    const timespec times[2] = {{946684800, 0}, {946684800, 0}};  // long before this process
    ::utimensat(AT_FDCWD, file(name).c_str(), times, 0);
  }
  FileUtils::writeFileAtomic(file("notes.txt.tmp-a1B2c3"), "not ours");
  std::vector<std::string> kept;
  for (const std::string& name : six) kept.push_back(FileUtils::readFile(file(name)).value_or(""));

  run([](Harness&) {});
  EXPECT_EQ(logCount("removed 3 temporary files of interrupted saves"), 1);
  EXPECT_EQ(strays(), std::vector<std::string>{"notes.txt.tmp-a1B2c3"});
  for (size_t i = 0; i < six.size(); ++i) {
    if (six[i] == kSettings) continue;  // the launch writes its own settings
    EXPECT_EQ(FileUtils::readFile(file(six[i])).value_or(""), kept[i]) << six[i];
  }
}

TEST_F(PlayerFilesOverRuns, ValueCutByAZeroReferenceKeepsItsTail) {
  FileUtils::writeFileAtomic(file(kSettings),
                             "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                             "<key>isGameLaunchFirstTime</key><true/>"
                             "<key>note</key><string>a&#0;b</string>"
                             "<key>Total_Coin</key><string>250</string>"
                             "<key>isMusicOn</key><integer>1</integer>"
                             "</dict></plist>");
  run([](Harness& h) {
    EXPECT_EQ(h.store().getString("note"), "a\xef\xbf\xbd" "b");
    EXPECT_EQ(Total_Coin, 250);
    EXPECT_TRUE(isMusicOn);
  });
  Dict written = engine::plist::readFile(file(kSettings));
  EXPECT_EQ(written.text("note"), "a\xef\xbf\xbd" "b");
  EXPECT_EQ(written.find("Total_Coin")->kind(), engine::plist::Kind::String);  // not changed: as it was
  EXPECT_EQ(written.find("isMusicOn")->kind(), engine::plist::Kind::Integer);
}

}  // namespace
