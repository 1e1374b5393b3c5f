// The generator run as the build runs it: a file it cannot write in full fails the run, and no cut
// file is left in the folder.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;  // as waitpid reports it
  std::string errors;
};

// Runs the generator into `out` with every file it writes limited to `fileLimit` bytes, as a nearly
// full disk would cut them. The generator keeps the default SIGXFSZ action it is started with.
Outcome generateWithFileLimit(const std::string& out, rlim_t fileLimit) {
  Outcome run;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return run;
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    ::dup2(pipeFds[1], STDERR_FILENO);
    ::close(STDOUT_FILENO);
    rlimit limit{fileLimit, fileLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::execl(KARDOVANE_RESOURCE_GENERATOR, KARDOVANE_RESOURCE_GENERATOR, "--out", out.c_str(), "--fonts",
            KARDOVANE_DEJAVU_DIR, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  char buf[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) run.errors.append(buf, size_t(n));
  ::close(pipeFds[0]);
  if (child > 0) ::waitpid(child, &run.status, 0);
  return run;
}

std::string tail(const fs::path& file, size_t bytes) {
  std::ifstream in(file, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return data.size() < bytes ? data : data.substr(data.size() - bytes);
}

TEST(GeneratorTest, AFileCutShortFailsTheRunAndIsNotPublished) {
  std::string pattern = (fs::temp_directory_path() / "kardovane-resources-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path out = fs::path(pattern) / "out";
  constexpr rlim_t kLimit = 64 * 1024;  // below the table backgrounds, the fonts and the music

  Outcome run = generateWithFileLimit(out.string(), kLimit);

  ASSERT_TRUE(WIFEXITED(run.status)) << "ended by a signal, status " << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 1);
  for (const char* name : {"Play_bg_1.png", "DR_wheel.png", "ahronbd.ttf", "bg_music.mp3"}) {
    EXPECT_NE(run.errors.find(std::string("failed to write ") + name + ": File too large"), std::string::npos)
        << name << " not reported in:\n" << run.errors;
    EXPECT_FALSE(fs::exists(out / name)) << name;
  }
  // What is published is whole: smaller files are all there, and every image ends with its end chunk.
  const std::string kPngEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
  int published = 0;
  for (const auto& entry : fs::directory_iterator(out)) {
    const fs::path& file = entry.path();
    ++published;
    EXPECT_NE(file.extension(), ".part") << file;
    EXPECT_LT(fs::file_size(file), kLimit) << file;
    if (file.extension() == ".png") {
      EXPECT_EQ(tail(file, kPngEnd.size()), kPngEnd) << file;
    }
  }
  EXPECT_TRUE(fs::exists(out / "Back_Img_1.png") && fs::exists(out / "KlondikeInfo.plist"));
  EXPECT_GT(published, 700);
  fs::remove_all(pattern);
}

}  // namespace
