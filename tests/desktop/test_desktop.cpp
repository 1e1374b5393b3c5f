// The kardovane program: its command line, and the program run as a process the way a player
// (or CI, with no display) runs it.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "host/desktop/options.h"
#include "tests/support/harness.h"

// Checks the option parser and the default-folder helpers by direct calls, then starts the built
// executable and judges it by its exit code, its captured output and the files it leaves. In the
// launches below, code 2 goes with a wrong command line, 1 with a failure while running and 0 with
// success. The fixture makes a fresh temporary folder for a test, and paths for data, pictures and
// captured output are built under it. Its run() blocks until the program has ended, while
// Background keeps one alive so that another launch can meet it on the same data folder. Tests
// that use Background wait for settings.plist before they go on, because starting the process
// returns before it has done any work.
extern char** environ;

namespace {

using desktop::parseOptions;

// The program name goes in front because a command line's first entry is the program itself.
// Nothing follows the last argument, not even a null pointer, so the parser has to go by the
// count. The vector dies on return, but the strings are literals that outlive the result.
desktop::ParsedOptions parse(std::vector<const char*> args) {
  args.insert(args.begin(), "kardovane");
  return parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(DesktopCommandLine, ReadsEveryOptionWithItsValueApartOrAfterAnEqualsSign) {
  // Three spellings of one command line: values apart, values after '=', and a mix. They must give
  // the same options, so a single set of checks serves them all.
  for (const std::vector<const char*>& args : std::vector<std::vector<const char*>>{
           {"--data-dir", "/tmp/d", "--resources", "/tmp/r", "--settings", "/tmp/k.conf", "--headless", "--screenshot",
            "out.png", "--at", "2.5", "--size", "1080x2340"},
           {"--data-dir=/tmp/d", "--resources=/tmp/r", "--settings=/tmp/k.conf", "--headless", "--screenshot=out.png",
            "--at=2.5", "--size=1080x2340"},
           // Only the first '=' splits: the rest belongs to the value.
           {"--data-dir", "/tmp/d", "--resources=/tmp/r", "--settings", "/tmp/k.conf", "--headless",
            "--screenshot=out.png", "--at", "2.5", "--size=1080x2340"},
       }) {
    SCOPED_TRACE(args[0] + std::string(" ") + args[1]);
    auto r = parse(args);
    // Stops here on an error, since the option values below would say nothing then.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.width, 1080);
    EXPECT_EQ(r.options.height, 2340);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.resourceDir, "/tmp/r");
    EXPECT_EQ(r.options.settingsFile, "/tmp/k.conf");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_DOUBLE_EQ(r.options.at, 2.5);
  }
  EXPECT_EQ(parse({"--data-dir=/tmp/a=b"}).options.dataDir, "/tmp/a=b");
  EXPECT_TRUE(parse({"--help"}).options.help);
  // An empty command line is valid, and a width of 0 then means that no size was chosen. A chosen
  // width can't be 0, because sizes start at 1.
  auto none = parse({});
  EXPECT_EQ(none.error, "");
  EXPECT_FALSE(none.options.headless);
  EXPECT_EQ(none.options.screenshot, "");
  EXPECT_EQ(none.options.width, 0);
  // Both ends of the range are allowed: 16384 and 1 pass here, while 16385 and 0 are refused in
  // the next test.
  EXPECT_EQ(parse({"--size", "16384x1"}).options.width, 16384);
}

TEST(DesktopCommandLine, NamesWhatIsWrong) {
  struct Case {
    std::vector<const char*> args;
    // A part of the expected message, not all of it. The long messages are written out once, and
    // other cases check only the end that quotes the bad value.
    const char* error;
  };
  // Some values look harmless but catch a careless parser. "nan" is neither below 0 nor above
  // 3600, so a check for those two alone would let it through. "0x1136" is a width of 0, not a
  // hexadecimal number. 99999999999 doesn't fit in 32 bits and must not wrap round to a width in
  // range. "2s" and "640x1136x2" begin with a good value, so the whole text has to be read.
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
           {{"--size"}, "--size needs a size such as 1080x1920"},
           {{"--size", "1080"}, "--size needs a width and a height in pixels such as 1080x1920, each from 1 to 16384, not '1080'"},
           {{"--size", "0x1136"}, "not '0x1136'"},
           {{"--size", "640x0"}, "not '640x0'"},
           {{"--size", "-640x1136"}, "not '-640x1136'"},
           {{"--size", "+640x1136"}, "not '+640x1136'"},
           {{"--size", "16385x100"}, "not '16385x100'"},
           {{"--size", "99999999999x100"}, "not '99999999999x100'"},
           {{"--size", "640x1136x2"}, "not '640x1136x2'"},
           {{"--size", "640.5x1136"}, "not '640.5x1136'"},
           {{"--size", "640X1136"}, "not '640X1136'"},
           {{"--size", "x1136"}, "not 'x1136'"},
           {{"--size="}, "--size needs a size such as 1080x1920"},
           {{"--size=1080"}, "--size needs a width and a height in pixels such as 1080x1920, each from 1 to 16384, not '1080'"},
           {{"--data-dir="}, "--data-dir needs a folder"},
           {{"--screenshot=a.png", "--at=soon"}, "--at needs a number of seconds from 0 to 3600, not 'soon'"},
           {{"--at=2"}, "--at only goes with --screenshot"},
           {{"--headless=yes"}, "--headless takes no value"},
           {{"--help="}, "--help takes no value"},
           {{"--fullscreen=1"}, "unknown option '--fullscreen'"},
           // An '=' of a value given apart is the value's own.
           {{"--size", "=640x1136"}, "not '=640x1136'"},
       }) {
    auto r = parse(c.args);
    // A command line wrongly accepted leaves no message to search, so it fails here too.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args.front() << ": " << r.error;
  }
}

TEST(DesktopCommandLine, DefaultFolders) {
  // With or without a closing slash, the folder given leads to the same result, which itself ends
  // in a slash.
  EXPECT_EQ(desktop::defaultDataDir("/x/data", "/home/p"), "/x/data/kardovane/");
  EXPECT_EQ(desktop::defaultDataDir("/x/data/", "/home/p"), "/x/data/kardovane/");
  // A relative or empty XDG_DATA_HOME is ignored, as the XDG rules say.
  EXPECT_EQ(desktop::defaultDataDir("relative", "/home/p"), "/home/p/.local/share/kardovane/");
  EXPECT_EQ(desktop::defaultDataDir("", "/home/p"), "/home/p/.local/share/kardovane/");
  // Null stands for a variable that isn't set, as getenv() reports it. With no home folder either,
  // the answer is an empty string.
  EXPECT_EQ(desktop::defaultDataDir(nullptr, "/home/p"), "/home/p/.local/share/kardovane/");
  EXPECT_EQ(desktop::defaultDataDir(nullptr, nullptr), "");

  const std::string here = ::testing::TempDir();
  // The first folder is taken as it stands if it exists; otherwise the answer is "resources" under
  // the second, so "/opt/k" gives "/opt/k/resources".
  EXPECT_EQ(desktop::defaultResourceDir(here, "/opt/k"), here);
  EXPECT_EQ(desktop::defaultResourceDir("/no/such/folder", "/opt/k"), "/opt/k/resources");
}

// --- The program ----------------------------------------------------------------------------

struct ProcessResult {
  // Stays apart from the codes the tests expect, which are 0, 1 and 2.
  int code = -1;
  std::string out, err;
};

class DesktopProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() writes the name it chose over the X's, so it needs a string it may change.
    std::string pattern = (std::filesystem::temp_directory_path() / "kardovane-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  // Runs after the test body's own objects are gone, so a Background has been killed and waited
  // for before its folder is removed.
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A file that can't be opened gives an empty string, so a missing output file shows up as a
  // failed search in the test.
  static std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs the program with `env` before it and `args` after it.
  ProcessResult run(const std::string& env, const std::string& args) const {
    // The shell splits `args` into words, so a path placed in it must hold no space; the program
    // and the output files are quoted. KARDOVANE_EXE has to be a string literal, as it is joined
    // to its neighbours at compile time. Input comes from /dev/null so that the program can't wait
    // on a terminal. Another run in the same test overwrites `out` and `err`.
    const std::string cmd = env + " '" KARDOVANE_EXE "' " + args + " >'" + dir + "/out' 2>'" + dir + "/err' </dev/null";
    const int status = std::system(cmd.c_str());
    ProcessResult r;
    // This is the shell's status. A program killed by a signal shows up either as -1 here or as
    // the shell's 128 plus the signal number, such as 139 for signal 11; neither is a code the
    // tests expect.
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
  for (const char* option : {"--data-dir", "--resources", "--settings", "--size", "--headless", "--screenshot", "--at"}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
}

TEST_F(DesktopProgram, WithoutADisplayItAsksForHeadless) {
  // SDL's X11 driver without an X server: no display to be found.
  ProcessResult r = run("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "--data-dir " + dir);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("kardovane: no display: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(DesktopProgram, AFallbackToAVideoDriverWithoutAScreenIsNoDisplay) {
  // Nothing to find a screen by: SDL falls back to a driver that shows nothing. (The timeout
  // only guards against a machine where SDL finds a real screen after all.)
  std::filesystem::create_directory(dir + "/runtime");
  // Unsetting WAYLAND_DISPLAY isn't enough, as a Wayland client then tries a default socket name
  // in XDG_RUNTIME_DIR; the empty folder has none. If the time runs out, timeout ends with 124, so
  // the check for 1 fails instead of the test hanging.
  ProcessResult r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + dir +
                            "/runtime timeout 60",
                        "--data-dir " + dir);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("kardovane: no display: SDL found no screen and fell back to its "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("run with --headless"), std::string::npos) << r.err;
}

TEST_F(DesktopProgram, ASettingsFileThatIsNoFileIsAWrongCommandLine) {
  std::filesystem::create_directory(dir + "/folder.conf");
  // The first name is never created and the second is a folder, so the two reasons for refusal are
  // told apart.
  for (auto [name, why] : {std::pair{"nowhere.conf", "does not exist"}, std::pair{"folder.conf", "is a folder, not a file"}}) {
    ProcessResult r = run("", "--headless --screenshot " + dir + "/x.png --data-dir " + dir + " --settings " + dir +
                                  "/" + name);
    EXPECT_EQ(r.code, 2) << name;
    EXPECT_NE(r.err.find("kardovane: the settings file " + dir + "/" + name + " " + why), std::string::npos) << r.err;
    // The refusal must come before any picture is written.
    EXPECT_FALSE(std::filesystem::exists(dir + "/x.png")) << name;
  }
}

// The launch fits the design to the chosen size: a tablet's shape shows more width, a tall
// phone's more height, and either picture is filled to its edges and centred.
TEST_F(DesktopProgram, AChosenSizeIsThePicturesSizeAndTheFitFillsIt) {
  // One shape on either side of the default 640x1136, whose width is about 0.56 of its height:
  // 1536x2048 gives 0.75 and 1080x2340 about 0.46.
  for (const char* size : {"1536x2048", "1080x2340"}) {
    SCOPED_TRACE(size);
    const std::string shot = dir + "/" + size + ".png";
    // A data folder of its own for either size, so the second launch starts as new as the first.
    ProcessResult r = run("", std::string("--size ") + size + " --screenshot " + shot + " --at 2 --data-dir " + dir +
                                  "/data-" + size);
    ASSERT_EQ(r.code, 0) << r.err;
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    // In this format a pixel is three bytes, red, green and blue in that order, whatever format
    // the picture was loaded in.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(png);
    ASSERT_NE(rgb, nullptr);
    const int w = rgb->w, h = rgb->h;
    EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), size);
    auto pixel = [rgb](int x, int y) {
      // Rows lie `pitch` bytes apart, which can be more than 3 * w, so the row offset must not be
      // worked out from the width.
      const auto* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + 3 * x;
      return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The splash's backdrop reaches every edge: no bar anywhere.
    for (int i = 0; i < 16; ++i) {
      for (auto [x, y] : {std::pair{0, h * i / 16}, std::pair{w - 1, h * i / 16}, std::pair{w * i / 16, 0},
                          std::pair{w * i / 16, h - 1}}) {
        auto [red, green, blue] = pixel(x, y);
        // Near-black counts as black too: 8, 8, 8 adds up to 24 and fails.
        EXPECT_GT(red + green + blue, 24) << "black at " << x << "," << y;
      }
    }
    // The gold title stands in the middle of the width.
    int minX = w, maxX = -1;
    // Skipping every other row saves time, but every column is read because the left and right
    // ends are what is measured.
    for (int y = 0; y < h; y += 2) {
      for (int x = 0; x < w; ++x) {
        auto [red, green, blue] = pixel(x, y);
        if (red > 200 && green > 150 && green < 215 && blue < 90) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
      }
    }
    ASSERT_GE(maxX, 0) << "no title";
    // The middle may be off by one hundredth of the width: at 1080 it has to lie within 10.8
    // pixels of 540.
    EXPECT_NEAR((minX + maxX) / 2.0, w / 2.0, w * 0.01) << minX << " to " << maxX;
    // A few stray gold pixels near the middle can't pass for the title: at 1080 the span must be
    // over 360.
    EXPECT_GT(maxX - minX, w / 3);
    SDL_FreeSurface(rgb);
  }
}

TEST_F(DesktopProgram, AResourceFolderThatIsNoFolderIsAWrongCommandLine) {
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // program starts.
  std::ofstream(dir + "/file") << "x";
  for (auto [name, why] : {std::pair{"nowhere", "does not exist"}, std::pair{"file", "is not a folder"}}) {
    ProcessResult r = run("", "--headless --screenshot " + dir + "/x.png --data-dir " + dir + " --resources " + dir + "/" + name);
    EXPECT_EQ(r.code, 2) << name;
    EXPECT_NE(r.err.find(dir + "/" + name + " " + why), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/x.png")) << name;
  }
}

TEST_F(DesktopProgram, ScreenshotWritesTheSceneAtThatTime) {
  const std::string shot = dir + "/out.png";
  // The same driver without a display makes a launch fail when --headless is absent, so success
  // here shows that headless needs no screen.
  ProcessResult r = run("env -u DISPLAY SDL_VIDEODRIVER=x11", "--headless --screenshot " + shot + " --at 2 --data-dir " + dir + "/data");
  ASSERT_EQ(r.code, 0) << r.err;
  SDL_Surface* png = IMG_Load(shot.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  // No --size is given, so this is the default size.
  EXPECT_EQ(png->w, 640);
  EXPECT_EQ(png->h, 1136);
  // Not blank: a real picture has many colours.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB24, 0);
  ASSERT_NE(rgb, nullptr);
  std::set<uint32_t> colours;
  for (int y = 0; y < rgb->h; y += 4) {
    const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
    for (int x = 0; x < rgb->w; x += 4) {
      // Packs a pixel into one number, red highest, so that the set counts distinct colours. Every
      // fourth pixel both ways gives 160 * 284 = 45440 samples.
      colours.insert((uint32_t{row[3 * x]} << 16) | (uint32_t{row[3 * x + 1]} << 8) | row[3 * x + 2]);
    }
  }
  EXPECT_GT(colours.size(), 200u);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(png);
  // The test never made this folder, so the program did.
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/data"));
}

TEST_F(DesktopProgram, ScreenshotIntoAMissingFolderFails) {
  ProcessResult r = run("", "--screenshot " + dir + "/no/such/dir/out.png --data-dir " + dir);
  // The command line is well formed and only the writing fails, hence 1 and not 2.
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("the screenshot could not be written"), std::string::npos) << r.err;
}

// --- One program per data folder ---------------------------------------------------------------

// The program started in the background, headless, on a data folder: it runs until it is
// stopped. Killed when the test leaves it running.
class Background {
 public:
  Background(const std::string& dataDir, const std::string& output) {
    const std::string exe = KARDOVANE_EXE;
    std::vector<std::string> args{exe, "--headless", "--data-dir", dataDir};
    std::vector<char*> argv;
    // The pointers lead into the strings in `args`, so `args` must be complete before they are
    // taken and must live until the spawn call is over.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // These steps run in the child, in the order they are added. Output 1 must be opened before 2
    // is made a copy of it; the other way round, errors would go to the test's own output.
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    // Failure is reported by the return value, and pid_ can't be relied on then, so it is set back
    // to the value that stop() ignores.
    if (posix_spawn(&pid_, exe.c_str(), &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  // Does nothing after an earlier stop(). SIGKILL also ends a process held by SIGSTOP, so the wait
  // in stop() can't hang on one.
  ~Background() { stop(SIGKILL); }
  pid_t pid() const { return pid_; }
  // Sends the signal and waits for the end; the wait status.
  int stop(int signal) {
    // Sending a signal to 0 or -1 would reach the test's own process group or every process it may
    // signal.
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Once waited for, the number may be given to another process, so it is forgotten and a second
    // stop() can't hit a stranger.
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
};

// Waits at most `seconds` for the file to appear.
bool appears(const std::string& path, double seconds) {
  // The steady clock isn't moved by changes to the system time.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!std::filesystem::exists(path)) {
    // Reached only while the file is missing, so a file already there counts even with a limit of
    // 0 seconds.
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Every entry of a folder with what a write would change: its kind, size, mode, times and bytes.
std::map<std::string, std::string> folderState(const std::string& dir) {
  std::map<std::string, std::string> state;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    // lstat() describes a link itself and not its target. The change time is recorded as well
    // because a program can set the modification time back, but not that one. The access time is
    // left out, since reading the files here may alter it.
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
    std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                       std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + " " +
                       std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
    if (S_ISREG(st.st_mode)) {
      std::ifstream in(entry.path(), std::ios::binary);
      what += " " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Keyed by the path inside the folder, so an added, removed or renamed entry makes two states
    // differ.
    state[std::filesystem::relative(entry.path(), dir).string()] = what;
  }
  return state;
}

TEST_F(DesktopProgram, ASecondLaunchOnTheSameFolderRefusesAndWritesNothing) {
  const std::string data = dir + "/data";
  Background first(data, dir + "/first-out");
  ASSERT_GT(first.pid(), 0);
  ASSERT_TRUE(appears(data + "/settings.plist", 60));
  // Stopped, it holds the folder and writes nothing more while the second launch runs.
  ASSERT_EQ(::kill(first.pid(), SIGSTOP), 0);
  // A temporary file as a save cut short leaves it: the second launch must not clean it up.
  std::ofstream(data + "/SpiderInfo.plist.tmp-a1B2c3") << "cut short";
  // kill() can return before the process has really stopped, so a short pause comes before the
  // state is taken.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::map<std::string, std::string> before = folderState(data);

  ProcessResult second = run("", "--headless --screenshot " + dir + "/shot.png --data-dir " + data);
  EXPECT_EQ(second.code, 1);
  // The message ends the folder in a slash although the option was given without one.
  EXPECT_NE(second.err.find("kardovane: the game is already running on the data folder " + data + "/"),
            std::string::npos)
      << second.err;
  // Covers the leftover temporary file and the first program's files alike, down to their times.
  EXPECT_EQ(folderState(data), before);
  EXPECT_FALSE(std::filesystem::exists(dir + "/shot.png"));

  // The first one runs on.
  ASSERT_EQ(::kill(first.pid(), SIGCONT), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // With WNOHANG, 0 means the child is still there and hasn't ended; being stopped and continued
  // isn't reported without further flags. Had it ended, its number would come back and its output
  // would be shown.
  EXPECT_EQ(::waitpid(first.pid(), nullptr, WNOHANG), 0) << slurp(dir + "/first-out");
}

TEST_F(DesktopProgram, AKilledProgramsLockNeverBlocksTheNextLaunch) {
  const std::string data = dir + "/data";
  {
    Background killed(data, dir + "/killed-out");
    ASSERT_GT(killed.pid(), 0);
    ASSERT_TRUE(appears(data + "/settings.plist", 60));
    const int status = killed.stop(SIGKILL);
    // Makes sure the signal ended it. A program that left by itself might have given up its lock
    // in good order, and the test would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  }
  // The file is still there and the next launch must succeed all the same, so its mere presence
  // can't be what marks a folder as taken.
  ASSERT_TRUE(std::filesystem::exists(data + "/instance.lock"));  // left behind
  ProcessResult next = run("", "--headless --screenshot " + dir + "/shot.png --data-dir " + data);
  EXPECT_EQ(next.code, 0) << next.err;
  EXPECT_EQ(next.err.find("already running"), std::string::npos) << next.err;
  EXPECT_TRUE(std::filesystem::exists(dir + "/shot.png"));
}

TEST_F(DesktopProgram, AFolderThatCannotBeLockedIsSaidAndTheGameRuns) {
  const std::string data = dir + "/data";
  // Opening a folder for writing fails with the system's "Is a directory", the reason expected in
  // the warning. The call makes the data folder on the way.
  std::filesystem::create_directories(data + "/instance.lock");  // a folder in the lock file's place
  ProcessResult r = run("", "--headless --screenshot " + dir + "/shot.png --data-dir " + data);
  // Failing to lock is only a warning: the run still ends with 0 and writes its picture, unlike a
  // lock held by another program.
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("kardovane: warning: the data folder " + data + "/ cannot be locked (Is a directory)"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir + "/shot.png"));
}

}  // namespace
