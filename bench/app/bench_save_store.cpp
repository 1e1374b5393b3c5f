// The saved-game store on long games: a Klondike history of 500 moves (about 16 MB of save file)
// and a Spider history of 300. Measured:
//   save        SolitaireApp::InsertDataToPlist with the file as this process last wrote it
//   save, cold  the same in a process that has not read the file yet (it is read first)
//   load        SolitaireApp::DataLoad of the whole history, in a process that has not read it
//   load, warm  the same once the file is known (after the home screen read "IsFirstTime")
//   read+parse  the floor of a read: the file read and parsed in place by pugixml with the
//               property-list reader's own flags, nothing made of the tree
//   write       the floor of a write: the same bytes written to a file beside it with one
//               write, fsync and rename
//   libplist    the same read-modify-write done with libplist: parse, set the counters, replace
//               every snapshot entry (by a copy of itself), write the file the same safe way
// and the peak memory each operation allocates beyond what was live before it, against the
// file's size. Goals: load <= 1.5x read+parse; cold save <= 1.2x read+parse+write; peak extra
// memory of a load or a cold save <= 3x the file; the warm save at the write's floor.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <pugixml.hpp>
#include <string>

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
  engine::testing::ScratchFolder folder;
  std::vector<S> history;
  size_t fileBytes = 0;

  explicit Save(int length) : moves(length), history(samples::history<S>(length)) {}

  // The process as it stands before a measured call: this game chosen, its flag set, its
  // history in memory and its file written once.
  void prepare() {
    engine::FileUtils::instance().setWritablePath(folder.path());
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

template <class S>
void setBytes(benchmark::State& state, const Save<S>& save) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(save.fileBytes));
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
  for (auto _ : state) {
    state.PauseTiming();
    app::forgetSaveFileCaches();
    state.ResumeTiming();
    SolitaireApp::InsertDataToPlist();
  }
  setBytes(state, *save);
}

template <class S>
void BM_Load(benchmark::State& state, Save<S>* save) {
  save->prepare();
  for (auto _ : state) {
    state.PauseTiming();
    app::forgetSaveFileCaches();
    state.ResumeTiming();
    save->load();
  }
  setBytes(state, *save);
}

template <class S>
void BM_LoadWarm(benchmark::State& state, Save<S>* save) {
  save->prepare();
  app::readIsFirstTime(Save<S>::kGame);
  for (auto _ : state) save->load();
  setBytes(state, *save);
}

// The floors the store's figures are set against.
template <class S>
void BM_ReadParse(benchmark::State& state, Save<S>* save) {
  save->prepare();
  const std::string path = app::savePath(Save<S>::kGame);
  for (auto _ : state) {
    std::optional<std::string> data = engine::FileUtils::readFile(path);
    pugi::xml_document doc;
    if (!doc.load_buffer_inplace(data->data(), data->size(), engine::plist::parseOptions(), pugi::encoding_auto)) std::abort();
    benchmark::DoNotOptimize(doc.first_child());
  }
  setBytes(state, *save);
}

template <class S>
void BM_Write(benchmark::State& state, Save<S>* save) {
  save->prepare();
  const std::string bytes = *engine::FileUtils::readFile(app::savePath(Save<S>::kGame));
  const std::string path = save->folder.path() + "/floor.plist";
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
  add("Spider300/read_parse", BM_ReadParse<SpiderUserData>, &spider());
  add("Spider300/write", BM_Write<SpiderUserData>, &spider());
  add("Spider300/save", BM_Save<SpiderUserData>, &spider());
  add("Spider300/save_cold", BM_SaveCold<SpiderUserData>, &spider());
  add("Spider300/load", BM_Load<SpiderUserData>, &spider());
  add("Spider300/load_warm", BM_LoadWarm<SpiderUserData>, &spider());
#ifdef KARDOVANE_HAVE_LIBPLIST
  auto once = [](const char* name, auto fn, auto* save) {
    benchmark::RegisterBenchmark(name, fn, save)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
  };
  once("Klondike500/libplist", BM_Libplist<KlondikeUserData>, &klondike());
  once("Spider300/libplist", BM_Libplist<SpiderUserData>, &spider());
#endif
}

template <class S>
void summary(const char* game, Save<S>& save, const bench::MedianReporter& r) {
  const double mb = static_cast<double>(save.fileBytes) / 1e6;
  const std::string prefix = std::string(game) + "/";
  const double readParse = r.time(prefix + "read_parse"), write = r.time(prefix + "write");
  const double load = r.time(prefix + "load"), cold = r.time(prefix + "save_cold"), warm = r.time(prefix + "save");
  std::printf("\n%s: %d moves, save file %.1f MB\n", game, save.moves, mb);
  std::printf("  floors              read+parse %.1f ms, write+fsync+rename %.1f ms\n", readParse, write);
  std::printf("  load                %7.1f ms   %.2fx read+parse (goal <= 1.5x)\n", load, load / readParse);
  std::printf("  save, cold          %7.1f ms   %.2fx read+parse+write (goal <= 1.2x)\n", cold, cold / (readParse + write));
  std::printf("  save                %7.1f ms   %.2fx write\n", warm, warm / write);
  std::printf("  load, warm          %7.1f ms\n", r.time(prefix + "load_warm"));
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

}  // namespace

int main(int argc, char** argv) {
  engine::setLogSink([](std::string_view, std::string_view) {});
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
