/*
 * Exercises file reading and writing in real temporary folders: atomic replacement, reads with a
 * size cap, numbered copies, removal of interrupted writes and the guard over an unreadable file.
 * Results are checked by reading files back or listing the folder, where a leftover temporary file
 * shows up as an extra entry. Failures come from folder permissions, a file-size limit, a held
 * lock, or a DiskSeam that reports errors for chosen paths. Seam, limit and log recorder act only
 * while they live, so their scopes decide which calls they affect.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/files.h"
#include "service_fixtures.h"

namespace {

using engine::FileRead;
using engine::FileUtils;
using engine::testing::DiskSeam;
using engine::testing::FileSizeLimit;
using engine::testing::LogRecorder;
using engine::testing::ScratchFolder;

// A file of that many zero bytes that takes no room on the disk.
void sparseFile(const std::string& path, off_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A fatal assertion here returns from this helper only; the calling test carries on after it.
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kardovane-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer that ends in them;
    // the separator is therefore added afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern + '/';
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(TempFolder, AtomicWriteReplacesAndReadsBack) {
  const std::string path = dir_ + "a.txt";
  ASSERT_TRUE(engine::FileUtils::writeFileAtomic(path, "first"));
  ASSERT_TRUE(engine::FileUtils::writeFileAtomic(path, "second"));
  EXPECT_EQ(engine::FileUtils::readFile(path).value_or(""), "second");
  // No temporary file is left beside it.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(TempFolder, FailedWriteKeepsTheOldFile) {
  const std::string path = dir_ + "b.txt";
  ASSERT_TRUE(engine::FileUtils::writeFileAtomic(path, "kept"));
  // Without write permission no entry can be created or renamed in the folder, while read and
  // execute still let the file in it be opened.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  bool wrote = engine::FileUtils::writeFileAtomic(path, "lost");
  // Restored before the checks, so that TearDown can delete the folder's contents whatever they
  // find.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
  if (::geteuid() != 0) {  // root ignores folder permissions
    EXPECT_FALSE(wrote);
  }
  // A run that ignores permissions does replace the file with "lost", so the old text is expected
  // only if the write reported failure.
  if (!wrote) {
    EXPECT_EQ(engine::FileUtils::readFile(path).value_or(""), "kept");
  }
}

// A file written a chunk at a time has the disk start on each chunk while the next ones are
// produced (and a sync of them kept going in the kernel): what reads back is still exactly what
// was written, one write after another, and a producer that gives up half-way leaves the old
// file whole and nothing beside it.
TEST_F(TempFolder, ALargeFileWrittenInChunksReadsBackWholeOrNotAtAll) {
  const std::string path = dir_ + "large.txt";
  // Chunk i holds 256 KiB plus i bytes of one letter, and the letters repeat after seven chunks,
  // so a lost, repeated or swapped neighbour changes the result. Forty chunks make 10,486,540
  // bytes. The index never equals a giveUpAfter of -1, so that producer runs to its end; with 30
  // it hands over chunks 0 to 29 and then returns false.
  auto chunks = [](int count, char fill, int giveUpAfter) {
    return [=](const FileUtils::ChunkSink& sink) {
      for (int i = 0; i < count; ++i) {
        if (i == giveUpAfter) return false;
        std::string chunk(256 * 1024 + static_cast<size_t>(i), static_cast<char>(fill + i % 7));
        if (!sink(chunk)) return false;
      }
      return true;
    };
  };
  auto expected = [](int count, char fill) {
    std::string all;
    for (int i = 0; i < count; ++i) all += std::string(256 * 1024 + static_cast<size_t>(i), static_cast<char>(fill + i % 7));
    return all;
  };
  ASSERT_TRUE(FileUtils::writeFileAtomic(path, chunks(40, 'a', -1)));
  EXPECT_EQ(FileUtils::readFile(path).value_or(""), expected(40, 'a'));
  // Shorter than the file it replaces, 23 chunks after 40, so any tail left from the earlier
  // contents would show in the comparison.
  ASSERT_TRUE(FileUtils::writeFileAtomic(path, chunks(23, 'k', -1)));
  EXPECT_EQ(FileUtils::readFile(path).value_or(""), expected(23, 'k'));
  {
    LogRecorder log;
    EXPECT_FALSE(FileUtils::writeFileAtomic(path, chunks(40, 'q', 30)));
  }
  EXPECT_EQ(FileUtils::readFile(path).value_or(""), expected(23, 'k'));
  // The distance to the end iterator is the number of entries: just the target, with no partial
  // file from the producer that gave up.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
  ASSERT_TRUE(FileUtils::writeFileAtomic(path, "small again"));
  EXPECT_EQ(FileUtils::readFile(path).value_or(""), "small again");
}

TEST_F(TempFolder, WritablePathEndsInSeparatorAndResourcesResolveByName) {
  auto& files = engine::FileUtils::instance();
  // Neither nested nor data exists yet, so the call has to create both levels, and it adds the
  // final separator that the argument lacks.
  ASSERT_TRUE(files.setWritablePath(dir_ + "nested/data"));
  EXPECT_EQ(files.writablePath(), dir_ + "nested/data/");
  EXPECT_TRUE(std::filesystem::is_directory(files.writablePath()));

  files.setResourceRoot(dir_);
  ASSERT_TRUE(engine::FileUtils::writeFileAtomic(dir_ + "icon.png", "x"));
  EXPECT_EQ(files.fullPathForResource("icon.png"), dir_ + "icon.png");
  // An unresolved name gives an empty string rather than a path to a file that is not there.
  EXPECT_EQ(files.fullPathForResource("missing.png"), "");
  EXPECT_FALSE(engine::FileUtils::removeFile(dir_ + "missing.png"));
  EXPECT_TRUE(engine::FileUtils::removeFile(dir_ + "icon.png"));
  EXPECT_FALSE(engine::FileUtils::isFileExist(dir_ + "icon.png"));
}

TEST(ReadFile, TellsAMissingFileFromOneThatCannotBeReadOrIsTooLarge) {
  ScratchFolder folder;
  DiskSeam seam;
  constexpr uint64_t kCap = 1024;
  ASSERT_TRUE(FileUtils::writeFileAtomic(folder.file("fits"), std::string(kCap, 'x')));
  ASSERT_TRUE(FileUtils::writeFileAtomic(folder.file("locked"), "bytes"));
  seam.makeUnreadable(folder.file("locked"));
  // This file is never created, yet the expected outcome is Unreadable and not Missing: the seam's
  // error takes precedence over the file's absence.
  seam.makeUnreadable(folder.file("broken"), EIO);
  std::filesystem::create_directory(folder.file("folder"));
  // A plain blocking open of a pipe for reading waits for a writer, and none comes here, so a read
  // that did not turn the pipe away would hang the test.
  ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0644), 0);
  // One byte over the cap, while "fits" holds exactly the cap: together they pin the limit as
  // inclusive.
  sparseFile(folder.file("large"), kCap + 1);
  struct Case {
    const char* name;
    FileRead::Outcome outcome;
    const char* why;
  };
  for (const Case& c : {Case{"fits", FileRead::Outcome::Read, "it was read"},
                        Case{"missing", FileRead::Outcome::Missing, "there is no such file"},
                        Case{"locked", FileRead::Outcome::Unreadable, "Permission denied"},
                        Case{"broken", FileRead::Outcome::Unreadable, "Input/output error"},
                        Case{"folder", FileRead::Outcome::Unreadable, "it is a folder"},
                        Case{"pipe", FileRead::Outcome::Unreadable, "it is not a regular file"},
                        Case{"large", FileRead::Outcome::TooLarge, "it holds 1025 bytes, above the 1024 bytes"}}) {
    FileRead r = FileUtils::readFileUpTo(folder.file(c.name), kCap);
    EXPECT_EQ(r.outcome, c.outcome) << c.name;
    // rfind with position 0 can match only at the start, so this tests a prefix; the text after it
    // is left open.
    EXPECT_EQ(r.why(kCap).rfind(c.why, 0), 0u) << c.name << ": " << r.why(kCap);
    EXPECT_EQ(r.data.size(), c.outcome == FileRead::Outcome::Read ? kCap : 0) << c.name;
  }
  FileRead huge;
  huge.outcome = FileRead::Outcome::TooLarge;
  huge.size = 200u << 20;
  EXPECT_EQ(huge.why(4u << 20), "it holds 200 MiB, above the 4 MiB such a file may hold");
  huge.size = (4u << 20) + 1;  // in MiB it would read as the limit does
  EXPECT_EQ(huge.why(4u << 20), "it holds 4194305 bytes, above the 4194304 bytes such a file may hold");
  // 4 MiB plus 512 KiB, which one decimal place can tell from the limit, so the message stays in
  // MiB.
  huge.size = (4u << 20) + (1u << 19);
  EXPECT_EQ(huge.why(4u << 20), "it holds 4.5 MiB, above the 4 MiB such a file may hold");
}

TEST(KeepAside, EveryDamagedCopyGetsAFreeNumberedName) {
  ScratchFolder folder;
  const std::string path = folder.file("KlondikeInfo.plist");
  // Takes the number the third copy would get, so that copy must move on to 4 and leave this file
  // untouched.
  ASSERT_TRUE(FileUtils::writeFileAtomic(path + ".damaged-3", "someone's own"));
  for (const char* bytes : {"first", "second", "third"}) {
    ASSERT_TRUE(FileUtils::writeFileAtomic(path, bytes));
    int error = 0;
    std::string kept = FileUtils::keepAside(path, &error);
    EXPECT_FALSE(kept.empty()) << std::strerror(error);
    ASSERT_TRUE(FileUtils::writeFileAtomic(path, "replaced"));  // the copy outlives the file it came from
    EXPECT_EQ(FileUtils::readFile(kept).value_or(""), bytes);
  }
  EXPECT_EQ(FileUtils::readFile(path + ".damaged").value_or(""), "first");
  EXPECT_EQ(FileUtils::readFile(path + ".damaged-2").value_or(""), "second");
  EXPECT_EQ(FileUtils::readFile(path + ".damaged-3").value_or(""), "someone's own");
  EXPECT_EQ(FileUtils::readFile(path + ".damaged-4").value_or(""), "third");
  int error = 0;
  // With no file to keep, the returned name is empty and the reason comes back through the error
  // argument.
  EXPECT_EQ(FileUtils::keepAside(folder.file("missing"), &error), "");
  EXPECT_EQ(error, ENOENT);
}

TEST(InterruptedWrites, OnlyOldTemporariesOfTheGivenFilesAreRemoved) {
  ScratchFolder folder;
  const std::string settings = folder.file("settings.plist");
  const std::string save = folder.file("SpiderInfo.plist");
  auto make = [&](const std::string& name, bool old) {
    ASSERT_TRUE(FileUtils::writeFileAtomic(folder.file(name), "partial"));
    // A file that is not old keeps its present modification time, which is later than the start of
    // this process.
    if (!old) return;
    const timespec times[2] = {{946684800, 0}, {946684800, 0}};  // 2000-01-01
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.file(name).c_str(), times, 0), 0);
  };
  make("settings.plist", true);
  make("SpiderInfo.plist", true);
  make("settings.plist.tmp-Ab3xY9", true);      // removed
  make("SpiderInfo.plist.tmp-000000", true);    // removed
  make("settings.plist.tmp-Ab3xY", true);       // not the form a write gives its file
  make("settings.plist.tmp-Ab3xY9z", true);
  make("settings.plist.tmp-Ab3-Y9", true);
  make("other.plist.tmp-Ab3xY9", true);         // not one of the files
  make("settings.plist.tmp-N0wN0w", false);     // written since this process started
  make("SpiderInfo.plist.tmp-Locked", true);    // a write still holds it
  // The lock belongs to this open descriptor, so it must stay open across the removal call;
  // closing it releases the lock. A read-only descriptor is enough for flock.
  int held = ::open(folder.file("SpiderInfo.plist.tmp-Locked").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // "Folder" has six letters and so fits the form of a temporary's name, but a directory must be
  // left alone.
  std::filesystem::create_directory(folder.file("settings.plist.tmp-Folder"));

  EXPECT_EQ(FileUtils::removeInterruptedWrites({settings, save}), 2);
  ::close(held);
  std::vector<std::string> left = folder.entries();
  // Directory iteration has no defined order. Sorting compares bytes, which puts "SpiderInfo"
  // before "other" and "Ab3-Y9" before "Ab3xY".
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"SpiderInfo.plist", "SpiderInfo.plist.tmp-Locked", "other.plist.tmp-Ab3xY9",
                                            "settings.plist", "settings.plist.tmp-Ab3-Y9", "settings.plist.tmp-Ab3xY",
                                            "settings.plist.tmp-Ab3xY9z", "settings.plist.tmp-Folder",
                                            "settings.plist.tmp-N0wN0w"}));
}

TEST(GuardedFile, AFileThatCannotBeReadIsNeverWrittenAndEachFailureIsSaidOnce) {
  ScratchFolder folder;
  const std::string path = folder.file("settings.plist");
  ASSERT_TRUE(FileUtils::writeFileAtomic(path, "the player's"));
  // The producer captures a view and not the characters, so the text must outlive it; the string
  // literals passed here do.
  auto text = [](std::string_view t) { return [t](const FileUtils::ChunkSink& sink) { return sink(t); }; };
  {
    DiskSeam seam;
    seam.makeUnreadable(path);
    engine::GuardedFile file("the settings", 1024);
    LogRecorder log;
    // The failed read is what locks the guard: the writes and the removal after it are refused,
    // though the folder itself would allow them.
    EXPECT_EQ(file.read(path), std::nullopt);
    EXPECT_FALSE(file.missing());
    EXPECT_FALSE(file.write(text("new")));
    EXPECT_FALSE(file.remove());
    EXPECT_EQ(file.read(path), std::nullopt);
    EXPECT_FALSE(file.write(text("new")));
    // Five refused calls, two reads, two writes and one removal, leave a single line between them.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot be read (Permission denied); the settings will not be saved this run"),
              std::string::npos) << log.lines()[0];
  }
  EXPECT_EQ(FileUtils::readFile(path).value_or(""), "the player's");

  // A new guard, as the earlier one refuses to write for good; this one reads successfully first,
  // with the seam gone.
  engine::GuardedFile file("the settings", 1024);
  const std::optional<engine::FileBytes> bytes = file.read(path);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->view(), "the player's");
  LogRecorder log;
  {
    // SIGXFSZ is ignored while the limit lives, so the oversized write returns an error, "File too
    // large", instead of ending the process.
    FileSizeLimit limit(4);
    EXPECT_FALSE(file.write(text("longer than four bytes")));
    EXPECT_FALSE(file.write(text("longer than four bytes")));
  }
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("cannot write " + path + ": File too large", 0), 0u) << log.lines()[0];
  // A failed write, unlike a failed read, does not lock the guard: the same object writes again
  // once the limit is lifted.
  EXPECT_TRUE(file.write(text("fits now")));
  EXPECT_EQ(FileUtils::readFile(path).value_or(""), "fits now");
}

}  // namespace
