// kardovane_resources: writes the stand-in art, sounds, fonts, particle descriptions and save-file
// templates into one folder.
//
//   kardovane_resources --out DIR [--fonts DEJAVU_DIR] [--jobs N]
//
// No window and no audio device are opened: everything is drawn into software surfaces. Exits
// non-zero when any file could not be written.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "tools/resources/generator.h"
#include "tools/resources/png_writer.h"

namespace resgen {

namespace {
// One mutex serves all Output objects, so messages from different worker threads don't mix on
// stderr. The local static is built on the first call, and C++ lets only one thread build it.
std::mutex& logMutex() {
  static std::mutex m;
  return m;
}

int lastError() { return errno != 0 ? errno : EIO; }

// Files are written under a temporary name and renamed, so a reader never sees half a file. Returns 0,
// or the error of the first step that failed, with the temporary file removed.
int writeWhole(const std::string& path, const std::string& data) {
  std::string temp = path + ".part";
  errno = 0;
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return lastError();
  int error = 0;
  if (std::fwrite(data.data(), 1, data.size(), f) != data.size()) error = lastError();
  // The last buffered bytes reach the file only when flushed, so a full disk may show only here.
  if (std::fflush(f) != 0 && error == 0) error = lastError();
  if (std::fclose(f) != 0 && error == 0) error = lastError();
  if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = lastError();
  if (error != 0) std::remove(temp.c_str());
  return error;
}
}  // namespace

void Output::fail(const std::string& message) {
  ++failed_;
  std::lock_guard<std::mutex> lock(logMutex());
  std::fprintf(stderr, "resources: %s\n", message.c_str());
}

void Output::png(const std::string& name, const Canvas& canvas) {
  std::string data, error;
  if (!encodePng(canvas.width(), canvas.height(), canvas.rgba8(), data, error)) {
    fail("failed to encode " + name + ": " + error);
    return;
  }
  bytes(name, data);
}

void Output::bytes(const std::string& name, const std::string& data) {
  if (int error = writeWhole(path(name), data); error != 0) {
    fail("failed to write " + name + ": " + std::strerror(error));
    return;
  }
  ++written_;
}

void Output::copy(const std::string& name, const std::string& sourcePath) {
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    fail("cannot read " + sourcePath + " for " + name + " (install fonts-dejavu-core)");
    return;
  }
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes(name, data);
}

// The pattern must take as many ints as the call passes: "Main_Level_%d.png" with 3 gives
// Main_Level_3.png. The buffer holds 127 characters and the terminator; a longer name is cut.
std::string numbered(const char* pattern, int a) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, a);
  return buf;
}
std::string numbered(const char* pattern, int a, int b) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, a, b);
  return buf;
}
std::string numbered(const char* pattern, int a, int b, int c) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, a, b, c);
  return buf;
}

}  // namespace resgen

namespace {

int usage(const char* message) {
  if (message) std::fprintf(stderr, "kardovane_resources: %s\n", message);
  std::fprintf(stderr, "usage: kardovane_resources --out DIR [--fonts DEJAVU_DIR] [--jobs N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir;
  resgen::Settings settings{"/usr/share/fonts/truetype/dejavu"};
  unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "--out" || arg == "--fonts" || arg == "--jobs") && i + 1 >= argc) return usage("missing value");
    if (arg == "--out") {
      outDir = argv[++i];
    } else if (arg == "--fonts") {
      settings.fontFolder = argv[++i];
    } else if (arg == "--jobs") {
      workers = unsigned(std::max(1, std::atoi(argv[++i])));
    } else if (arg == "--help") {
      usage(nullptr);
      return 0;
    } else {
      return usage(("unknown option " + arg).c_str());
    }
  }
  if (outDir.empty()) return usage("--out is required");
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "kardovane_resources: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 1;
  }
  // Past a file-size limit the kernel kills a writer with SIGXFSZ; ignored, the write fails with
  // EFBIG and is reported like a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  // Every library set-up happens here, before the first worker starts.
  if (!resgen::startText(settings.fontFolder)) return 1;

  std::vector<resgen::Job> jobs;
  resgen::addCardJobs(jobs);
  resgen::addTableJobs(jobs);
  resgen::addScreenJobs(jobs);
  resgen::addSoundJobs(jobs);
  resgen::addDataJobs(jobs, settings);

  auto started = std::chrono::steady_clock::now();
  std::atomic<size_t> next{0};
  std::atomic<int> written{0};
  std::atomic<int> failed{0};
  auto work = [&] {
    resgen::Fonts fonts(settings.fontFolder);
    resgen::Output out(outDir, fonts);
    for (size_t i = next++; i < jobs.size(); i = next++) jobs[i].run(out);
    written += out.written();
    failed += out.failed();
  };
  std::vector<std::thread> threads;
  for (unsigned k = 1; k < std::min<size_t>(workers, jobs.size()); ++k) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();

  resgen::stopText();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("kardovane_resources: %d files in %s (%.2f s)\n", written.load(), outDir.c_str(), seconds);
  if (failed > 0) {
    std::fprintf(stderr, "kardovane_resources: %d files could not be written\n", failed.load());
    return 1;
  }
  return 0;
}
