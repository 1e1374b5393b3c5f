#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/files.h"

namespace {

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kardovane-files-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    dir_ += '/';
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
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  bool wrote = engine::FileUtils::writeFileAtomic(path, "lost");
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
  if (::geteuid() != 0) {  // root ignores folder permissions
    EXPECT_FALSE(wrote);
  }
  if (!wrote) {
    EXPECT_EQ(engine::FileUtils::readFile(path).value_or(""), "kept");
  }
}

TEST_F(TempFolder, WritablePathEndsInSeparatorAndResourcesResolveByName) {
  auto& files = engine::FileUtils::instance();
  ASSERT_TRUE(files.setWritablePath(dir_ + "nested/data"));
  EXPECT_EQ(files.writablePath(), dir_ + "nested/data/");
  EXPECT_TRUE(std::filesystem::is_directory(files.writablePath()));

  files.setResourceRoot(dir_);
  ASSERT_TRUE(engine::FileUtils::writeFileAtomic(dir_ + "icon.png", "x"));
  EXPECT_EQ(files.fullPathForResource("icon.png"), dir_ + "icon.png");
  EXPECT_EQ(files.fullPathForResource("missing.png"), "");
  EXPECT_FALSE(engine::FileUtils::removeFile(dir_ + "missing.png"));
  EXPECT_TRUE(engine::FileUtils::removeFile(dir_ + "icon.png"));
  EXPECT_FALSE(engine::FileUtils::isFileExist(dir_ + "icon.png"));
}

}  // namespace
