// The saved-game store on long games: a Klondike history of 500 moves (about 16 MB of save file)
// and a Spider history of 300. Measured:
//   save        SolitaireApp::InsertDataToPlist with the file as this process last wrote it
//   save, cold  the same in a process that has not read the file yet (it is read first)
//   load        SolitaireApp::DataLoad of the whole history, in a process that has not read it
//   load, warm  the same once the file is known (a second load in the same process)
//   first time  app::readIsFirstTime and app::readTotalmoves in a process that has not read the
//               file: the home screen's tap and the loading screen's set-up
//   read+parse  the floor of a read: the file read and parsed in place by pugixml with the
//               property-list reader's own flags, nothing made of the tree
//   write       the floor of a write: the same bytes written to a file beside it with one
//               write, fsync and rename
//   libplist    the same read-modify-write done with libplist: parse, set the counters, replace
//               every snapshot entry (by a copy of itself), write the file the same safe way
// and the peak memory each operation allocates beyond what was live before it, against the
// file's size.
//
// The store and its floor are compared like for like, in two ways. Repeated: each is run again and
// again in this process, on memory the allocator keeps (it is told to return nothing to the
// system), so neither faults in fresh pages; the page faults per iteration are shown. Fresh: each
// runs once in a new process of its own (this program started again), so both fault in every page
// they use. Goals, in both: load <= 0.6x read+parse, cold save <= 0.8x read+parse+write; the
// first-time reads within a frame (16 ms); peak extra memory of a load or a cold save <= 3x the
// file; the warm save at the write's floor.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "app/game_traits.h"
#include "app/save_file_cache.h"
#include "app/save_files.h"
#include "app/solitaire_app.h"
#include "bench/support/median_reporter.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/plist.h"
#include "tests/app/sample_snapshots.h"
#include "tests/engine/service_fixtures.h"

#ifdef KARDOVANE_HAVE_LIBPLIST
#include <plist/plist.h>
#endif

// ---- counting every allocation of the process

namespace {
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void* counted(size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) return nullptr;
  long long now = liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p))) + static_cast<long long>(malloc_usable_size(p));
  long long peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void uncounted(void* p) {
  if (!p) return;
  liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
  std::free(p);
}

// Bytes allocated at the peak of fn, beyond those live before it.
long long peakExtra(const std::function<void()>& fn) {
  long long before = liveBytes.load();
  peakBytes.store(before);
  fn();
  return peakBytes.load() - before;
}
}  // namespace

void* operator new(size_t n) {
  if (void* p = counted(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, size_t) noexcept { uncounted(p); }
void operator delete[](void* p, size_t) noexcept { uncounted(p); }

namespace {

using app::Game;

template <class S>
struct Save {
  static constexpr Game kGame = app::SnapshotGame<S>::kGame;
  int moves;
  std::optional<engine::testing::ScratchFolder> folder;  // made by the process that measures
  std::string given;  // a fresh process: the folder of the process that started it
  std::vector<S> history;
  size_t fileBytes = 0;

  const std::string& dir() {
    if (!given.empty()) return given;
    if (!folder) folder.emplace();
    return folder->path();
  }

  explicit Save(int length) : moves(length), history(samples::history<S>(length)) {}

  // The process as it stands before a measured call: this game chosen, its flag set, its
  // history in memory and its file written once.
  void prepare() {
    engine::FileUtils::instance().setWritablePath(dir());
    engine::KeyValueStore::instance().openInMemory();
    engine::KeyValueStore::instance().setInt("GameBackground_Klondike", 1);
    level_int = static_cast<int>(kGame);
    app::SnapshotGame<S>::history().load(history);
    if (!fileBytes) {
      app::forgetSaveFileCaches();
      app::copyTemplate(kGame);
      SolitaireApp::InsertDataToPlist();
      fileBytes = engine::FileUtils::readFile(app::savePath(kGame))->size();
    }
  }
  void load() {
    if (SolitaireApp::DataLoad(moves - 1) != moves) std::abort();
  }
};

Save<KlondikeUserData>& klondike() {
  static Save<KlondikeUserData> save(500);
  return save;
}
Save<SpiderUserData>& spider() {
  static Save<SpiderUserData> save(300);
  return save;
}

long minorFaults() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

// The bytes per second, and the pages faulted in per iteration since `faults` was taken.
template <class S>
void setBytes(benchmark::State& state, const Save<S>& save, long faults = -1) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(save.fileBytes));
  if (faults >= 0) {
    state.counters["faults"] = benchmark::Counter(static_cast<double>(minorFaults() - faults), benchmark::Counter::kAvgIterations);
  }
}

// The floor of a read: the file read and parsed in place by pugixml.
// The read is the store's own, into storage not filled first.
void readAndParse(const std::string& path) {
  engine::FileRead data = engine::FileUtils::readFileUpTo(path, app::kMaxSaveFileBytes);
  pugi::xml_document doc;
  if (!doc.load_buffer_inplace(data.data.data(), data.data.size(), engine::plist::parseOptions(), pugi::encoding_auto)) std::abort();
  benchmark::DoNotOptimize(doc.first_child());
}

template <class S>
void BM_Save(benchmark::State& state, Save<S>* save) {
  save->prepare();
  for (auto _ : state) SolitaireApp::InsertDataToPlist();
  setBytes(state, *save);
}

template <class S>
void BM_SaveCold(benchmark::State& state, Save<S>* save) {
  save->prepare();
  const long faults = minorFaults();
  for (auto _ : state) {
    state.PauseTiming();
    app::forgetSaveFileCaches();
    state.ResumeTiming();
    SolitaireApp::InsertDataToPlist();
  }
  setBytes(state, *save, faults);
}

template <class S>
void BM_Load(benchmark::State& state, Save<S>* save) {
  save->prepare();
  const long faults = minorFaults();
  for (auto _ : state) {
    state.PauseTiming();
    app::forgetSaveFileCaches();
    state.ResumeTiming();
    save->load();
  }
  setBytes(state, *save, faults);
}

template <class S>
void BM_FirstTime(benchmark::State& state, Save<S>* save) {
  save->prepare();
  for (auto _ : state) {
    state.PauseTiming();
    app::forgetSaveFileCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(app::readIsFirstTime(Save<S>::kGame) + app::readTotalmoves(Save<S>::kGame));
  }
  setBytes(state, *save);
}

template <class S>
void BM_LoadWarm(benchmark::State& state, Save<S>* save) {
  save->prepare();
  save->load();
  for (auto _ : state) save->load();
  setBytes(state, *save);
}

// The floors the store's figures are set against.
template <class S>
void BM_ReadParse(benchmark::State& state, Save<S>* save) {
  save->prepare();
  const std::string path = app::savePath(Save<S>::kGame);
  const long faults = minorFaults();
  for (auto _ : state) readAndParse(path);
  setBytes(state, *save, faults);
}

template <class S>
void BM_Write(benchmark::State& state, Save<S>* save) {
  save->prepare();
  const std::string bytes = *engine::FileUtils::readFile(app::savePath(Save<S>::kGame));
  const std::string path = save->dir() + "floor.plist";
  for (auto _ : state) {
    if (!engine::FileUtils::writeFileAtomic(path, bytes)) std::abort();
  }
  setBytes(state, *save);
}

#ifdef KARDOVANE_HAVE_LIBPLIST
template <class S>
void BM_Libplist(benchmark::State& state, Save<S>* save) {
  save->prepare();
  const std::string path = app::savePath(Save<S>::kGame);
  const std::string name(app::gameInfo(Save<S>::kGame).name);
  for (auto _ : state) {
    std::string xml = *engine::FileUtils::readFile(path);
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    plist_t game = plist_dict_get_item(root, name.c_str());
    plist_dict_set_item(game, "timeCouter", plist_new_string("37"));
    plist_dict_set_item(game, "LoopMove", plist_new_string("0"));
    plist_dict_set_item(game, "Totalmoves", plist_new_string(std::to_string(save->moves - 1).c_str()));
    for (int k = 0; k < save->moves; ++k) {
      std::string key = "Stap_" + std::to_string(k);
      plist_dict_set_item(game, key.c_str(), plist_copy(plist_dict_get_item(game, key.c_str())));
    }
    char* out = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &out, &length);
    engine::FileUtils::writeFileAtomic(path, std::string_view(out, length));
    plist_to_xml_free(out);
    plist_free(root);
  }
  setBytes(state, *save);
}
#endif

void registerAll() {
  auto add = [](const char* name, auto fn, auto* save) {
    benchmark::RegisterBenchmark(name, fn, save)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
  };
  add("Klondike500/read_parse", BM_ReadParse<KlondikeUserData>, &klondike());
  add("Klondike500/write", BM_Write<KlondikeUserData>, &klondike());
  add("Klondike500/save", BM_Save<KlondikeUserData>, &klondike());
  add("Klondike500/save_cold", BM_SaveCold<KlondikeUserData>, &klondike());
  add("Klondike500/load", BM_Load<KlondikeUserData>, &klondike());
  add("Klondike500/load_warm", BM_LoadWarm<KlondikeUserData>, &klondike());
  add("Klondike500/first_time", BM_FirstTime<KlondikeUserData>, &klondike());
  add("Spider300/read_parse", BM_ReadParse<SpiderUserData>, &spider());
  add("Spider300/write", BM_Write<SpiderUserData>, &spider());
  add("Spider300/save", BM_Save<SpiderUserData>, &spider());
  add("Spider300/save_cold", BM_SaveCold<SpiderUserData>, &spider());
  add("Spider300/load", BM_Load<SpiderUserData>, &spider());
  add("Spider300/load_warm", BM_LoadWarm<SpiderUserData>, &spider());
  add("Spider300/first_time", BM_FirstTime<SpiderUserData>, &spider());
#ifdef KARDOVANE_HAVE_LIBPLIST
  auto once = [](const char* name, auto fn, auto* save) {
    benchmark::RegisterBenchmark(name, fn, save)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
  };
  once("Klondike500/libplist", BM_Libplist<KlondikeUserData>, &klondike());
  once("Spider300/libplist", BM_Libplist<SpiderUserData>, &spider());
#endif
}

// ---- fresh processes

// The operations a fresh process runs once, by name: this program started with "--fresh NAME
// FOLDER" sets the process up as prepare() does, over the file already in FOLDER, runs it and
// prints its time in nanoseconds.
template <class S>
bool runFresh(Save<S>& save, std::string_view op) {
  const std::string path = app::savePath(Save<S>::kGame);
  if (::access(path.c_str(), R_OK) != 0) {
    std::fprintf(stderr, "no save file at %s\n", path.c_str());
    return false;
  }
  std::string bytes;
  if (op == "write") bytes = *engine::FileUtils::readFile(path);
  const auto start = std::chrono::steady_clock::now();
  if (op == "load") {
    save.load();
  } else if (op == "read_parse") {
    readAndParse(path);
  } else if (op == "save_cold") {
    SolitaireApp::InsertDataToPlist();
  } else if (op == "write") {
    if (!engine::FileUtils::writeFileAtomic(save.dir() + "floor.plist", bytes)) std::abort();
  } else {
    return false;
  }
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
  std::printf("%lld\n", static_cast<long long>(ns));
  return true;
}

// The median over a few fresh processes of each operation, in milliseconds; the operations take
// turns, so a change in the machine's load falls on all of them alike.
template <class S>
std::vector<double> freshTimes(Save<S>& save, const std::vector<const char*>& ops) {
  constexpr int kRuns = 9;
  std::vector<std::vector<double>> times(ops.size());
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return std::vector<double>(ops.size(), 0);
  self[n] = '\0';
  for (int run = 0; run < kRuns; ++run) {
    for (size_t i = 0; i < ops.size(); ++i) {
      const std::string command = std::string(self) + " --fresh " + ops[i] + " " + std::string(app::gameInfo(Save<S>::kGame).name) +
                                  " " + save.dir();
      FILE* child = ::popen(command.c_str(), "r");
      long long ns = 0;
      if (!child || std::fscanf(child, "%lld", &ns) != 1) ns = 0;
      if (child) ::pclose(child);
      times[i].push_back(static_cast<double>(ns) / 1e6);
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& t : times) {
    std::sort(t.begin(), t.end());
    medians.push_back(t[t.size() / 2]);
  }
  return medians;
}

template <class S>
void fresh(Save<S>& save) {
  save.prepare();  // the file the new processes read
  const std::vector<double> t = freshTimes(save, {"read_parse", "load", "write", "save_cold"});
  const double readParse = t[0], load = t[1], write = t[2], cold = t[3];
  std::printf("  fresh, each once in a new process\n");
  std::printf("  floors              read+parse %.1f ms, write+fsync+rename %.1f ms\n", readParse, write);
  std::printf("  load                %7.1f ms   %.2fx read+parse (goal <= 0.6x)\n", load, load / readParse);
  std::printf("  save, cold          %7.1f ms   %.2fx read+parse+write (goal <= 0.8x)\n", cold, cold / (readParse + write));
}

template <class S>
void summary(const char* game, Save<S>& save, const bench::MedianReporter& r) {
  if (!save.fileBytes) return;  // none of its benchmarks was run
  const double mb = static_cast<double>(save.fileBytes) / 1e6;
  const std::string prefix = std::string(game) + "/";
  const double readParse = r.time(prefix + "read_parse"), write = r.time(prefix + "write");
  const double load = r.time(prefix + "load"), cold = r.time(prefix + "save_cold"), warm = r.time(prefix + "save");
  std::printf("\n%s: %d moves, save file %.1f MB\n", game, save.moves, mb);
  std::printf("  repeated, on warm memory\n");
  std::printf("  floors              read+parse %.1f ms, write+fsync+rename %.1f ms\n", readParse, write);
  std::printf("  load                %7.1f ms   %.2fx read+parse (goal <= 0.6x)\n", load, load / readParse);
  std::printf("  save, cold          %7.1f ms   %.2fx read+parse+write (goal <= 0.8x)\n", cold, cold / (readParse + write));
  const double cpuCold = r.cpuTime(prefix + "save_cold"), cpuFloor = r.cpuTime(prefix + "read_parse") + r.cpuTime(prefix + "write");
  std::printf("                      processor time alone (no wait for the disk): %.1f ms, %.2fx\n", cpuCold, cpuCold / cpuFloor);
  std::printf("  save                %7.1f ms   %.2fx write\n", warm, warm / write);
  std::printf("  load, warm          %7.1f ms\n", r.time(prefix + "load_warm"));
  std::printf("  first time          %7.1f ms   \"IsFirstTime\" and \"Totalmoves\" of an unread file (goal <= 16 ms)\n",
              r.time(prefix + "first_time"));
  fresh(save);
  if (double lib = r.time(prefix + "libplist"); lib > 0) {
    std::printf("  libplist save       %7.1f ms   save %.0fx faster, cold %.0fx\n", lib, lib / warm, lib / cold);
  }
  // Peak memory, each operation once, beyond what was live before it.
  save.prepare();
  SolitaireApp::InsertDataToPlist();  // the file as this process last wrote it
  auto ratio = [&](long long bytes) { return static_cast<double>(bytes) / static_cast<double>(save.fileBytes); };
  long long warmPeak = peakExtra([] { SolitaireApp::InsertDataToPlist(); });
  app::forgetSaveFileCaches();
  long long coldPeak = peakExtra([] { SolitaireApp::InsertDataToPlist(); });
  app::forgetSaveFileCaches();
  long long loadPeak = peakExtra([&] { save.load(); });
  std::printf("  peak extra memory   load %.2fx, save cold %.2fx the file (goal <= 3x); save %.2fx\n", ratio(loadPeak),
              ratio(coldPeak), ratio(warmPeak));
}

// Runs one operation of a fresh process (see runFresh) when asked to; true when it was.
bool freshProcess(int argc, char** argv) {
  if (argc != 5 || std::strcmp(argv[1], "--fresh") != 0) return false;
  auto run = [&](auto& save) {
    save.given = argv[4];
    save.fileBytes = 1;  // the file is there: prepare() leaves it as it is
    save.prepare();
    app::forgetSaveFileCaches();
    if (!runFresh(save, argv[2])) std::exit(2);
  };
  if (std::strcmp(argv[3], "Klondike") == 0) {
    run(klondike());
  } else {
    run(spider());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  engine::setLogSink([](std::string_view, std::string_view) {});
  if (freshProcess(argc, argv)) return 0;
  // Repeated runs stay on warm memory: the allocator keeps what is freed, however large, for the
  // next iteration instead of returning it to the system (the store and pugixml alike).
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  // The property-list parser allocates its tree through malloc, not operator new: it counts too.
  pugi::set_memory_management_functions(counted, uncounted);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerAll();
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  summary("Klondike500", klondike(), reporter);
  summary("Spider300", spider(), reporter);
  benchmark::Shutdown();
  return 0;
}
