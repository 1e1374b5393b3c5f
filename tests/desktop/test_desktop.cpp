// The kardovane program: its command line, and the program run as a process the way a player
// (or CI, with no display) runs it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "host/desktop/options.h"
#include "tests/support/harness.h"

namespace {

using desktop::parseOptions;

desktop::ParsedOptions parse(std::vector<const char*> args) {
  args.insert(args.begin(), "kardovane");
  return parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(DesktopCommandLine, ReadsEveryOption) {
  auto r = parse({"--data-dir", "/tmp/d", "--resources", "/tmp/r", "--headless", "--screenshot", "out.png", "--at",
                  "2.5"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.resourceDir, "/tmp/r");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.screenshot, "out.png");
  EXPECT_DOUBLE_EQ(r.options.at, 2.5);
  EXPECT_TRUE(parse({"--help"}).options.help);
  auto none = parse({});
  EXPECT_EQ(none.error, "");
  EXPECT_FALSE(none.options.headless);
  EXPECT_EQ(none.options.screenshot, "");
}

TEST(DesktopCommandLine, NamesWhatIsWrong) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  for (const Case& c : std::vector<Case>{
           {{"--fullscreen"}, "unknown option '--fullscreen'"},
           {{"-x"}, "unknown option '-x'"},
           {{"game.plist"}, "unexpected argument 'game.plist'"},
           {{"--data-dir"}, "--data-dir needs a folder"},
           {{"--data-dir", ""}, "--data-dir needs a folder"},
           {{"--screenshot"}, "--screenshot needs a file name"},
           {{"--screenshot", "a.png", "--at"}, "--at needs a number of seconds"},
           {{"--screenshot", "a.png", "--at", "soon"}, "--at needs a number of seconds from 0 to 3600, not 'soon'"},
           {{"--screenshot", "a.png", "--at", "-1"}, "not '-1'"},
           {{"--screenshot", "a.png", "--at", "nan"}, "not 'nan'"},
           {{"--screenshot", "a.png", "--at", "2s"}, "not '2s'"},
           {{"--at", "2"}, "--at only goes with --screenshot"},
       }) {
    auto r = parse(c.args);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args.front() << ": " << r.error;
  }
}

TEST(DesktopCommandLine, DefaultFolders) {
  EXPECT_EQ(desktop::defaultDataDir("/x/data", "/home/p"), "/x/data/kardovane/");
  EXPECT_EQ(desktop::defaultDataDir("/x/data/", "/home/p"), "/x/data/kardovane/");
  // A relative or empty XDG_DATA_HOME is ignored, as the XDG rules say.
  EXPECT_EQ(desktop::defaultDataDir("relative", "/home/p"), "/home/p/.local/share/kardovane/");
  EXPECT_EQ(desktop::defaultDataDir("", "/home/p"), "/home/p/.local/share/kardovane/");
  EXPECT_EQ(desktop::defaultDataDir(nullptr, "/home/p"), "/home/p/.local/share/kardovane/");
  EXPECT_EQ(desktop::defaultDataDir(nullptr, nullptr), "");

  const std::string here = ::testing::TempDir();
  EXPECT_EQ(desktop::defaultResourceDir(here, "/opt/k"), here);
  EXPECT_EQ(desktop::defaultResourceDir("/no/such/folder", "/opt/k"), "/opt/k/resources");
}

// --- The program ----------------------------------------------------------------------------

struct ProcessResult {
  int code = -1;
  std::string out, err;
};

class DesktopProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kardovane-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  static std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs the program with `env` before it and `args` after it.
  ProcessResult run(const std::string& env, const std::string& args) const {
    const std::string cmd = env + " '" KARDOVANE_EXE "' " + args + " >'" + dir + "/out' 2>'" + dir + "/err' </dev/null";
    const int status = std::system(cmd.c_str());
    ProcessResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(dir + "/out");
    r.err = slurp(dir + "/err");
    return r;
  }

  std::string dir;
};

TEST_F(DesktopProgram, UnknownOptionFailsWithAClearMessage) {
  ProcessResult r = run("", "--fullscreen --data-dir " + dir);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("kardovane: unknown option '--fullscreen'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
}

TEST_F(DesktopProgram, HelpListsTheOptions) {
  ProcessResult r = run("", "--help");
  EXPECT_EQ(r.code, 0);
  for (const char* option : {"--data-dir", "--resources", "--headless", "--screenshot", "--at"}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
}

TEST_F(DesktopProgram, WithoutADisplayItAsksForHeadless) {
  // SDL's X11 driver without an X server: no display to be found.
  ProcessResult r = run("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "--data-dir " + dir);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no display available"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(DesktopProgram, MissingResourceFolderIsNamed) {
  ProcessResult r = run("", "--headless --screenshot " + dir + "/x.png --data-dir " + dir + " --resources " + dir + "/nowhere");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(dir + "/nowhere does not exist"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir + "/x.png"));
}

TEST_F(DesktopProgram, ScreenshotWritesTheSceneAtThatTime) {
  const std::string shot = dir + "/out.png";
  ProcessResult r = run("env -u DISPLAY SDL_VIDEODRIVER=x11", "--headless --screenshot " + shot + " --at 2 --data-dir " + dir + "/data");
  ASSERT_EQ(r.code, 0) << r.err;
  SDL_Surface* png = IMG_Load(shot.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 640);
  EXPECT_EQ(png->h, 1136);
  // Not blank: a real picture has many colours.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB24, 0);
  ASSERT_NE(rgb, nullptr);
  std::set<uint32_t> colours;
  for (int y = 0; y < rgb->h; y += 4) {
    const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
    for (int x = 0; x < rgb->w; x += 4) {
      colours.insert((uint32_t{row[3 * x]} << 16) | (uint32_t{row[3 * x + 1]} << 8) | row[3 * x + 2]);
    }
  }
  EXPECT_GT(colours.size(), 200u);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(png);
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/data"));
}

TEST_F(DesktopProgram, ScreenshotIntoAMissingFolderFails) {
  ProcessResult r = run("", "--screenshot " + dir + "/no/such/dir/out.png --data-dir " + dir);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("the screenshot could not be written"), std::string::npos) << r.err;
}

}  // namespace
