// Property-list reading and writing on a file shaped like a long Klondike save: 500 snapshots
// of about 600 entries each (about 18 MB). Each figure is set beside its reference:
//   reading into the tree   against pugixml's parse of the same buffer alone (goal: <= 3x), and
//                           against the parse the reader runs (in place, with its options), so
//                           the rest is the cost of making the dictionaries;
//   writing the tree        against writing the same bytes with one write call (goal: <= 2x).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <random>
#include <string>

#include "bench/support/median_reporter.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/plist.h"

namespace {

using engine::plist::Dict;
using engine::plist::Value;

constexpr int kSnapshots = 500;

Dict cardDict(std::mt19937& rng, int index) {
  Dict card;
  int suit = 1 + static_cast<int>(rng() % 4);
  card.set("_Color", Value::integer(suit == 1 || suit == 4 ? 1 : 2));
  card.set("_WhichLine", Value::integer(index + 1));
  card.set("_isReverse", Value::boolean(rng() % 2 == 0));
  card.set("_rowInt", Value::integer(static_cast<int>(rng() % 8)));
  card.set("_suit", Value::integer(suit));
  card.set("_value", Value::integer(1 + static_cast<int>(rng() % 13)));
  return card;
}

Dict countedInts(std::mt19937& rng, int n) {
  Dict list;
  for (int i = 0; i < n; ++i) list.set(std::to_string(i), Value::integer(1 + static_cast<int>(rng() % 52)));
  return list;
}

// One snapshot with the keys and list shapes of a Klondike save.
Dict snapshot(std::mt19937& rng, int move) {
  Dict s;
  Dict rowTags, spriteTags, positions, collect, rows, sequence, scores;
  for (int p = 1; p <= 7; ++p) rowTags.set(std::to_string(p), Value::string(std::to_string(rng() % 40)));
  for (int f = 1; f <= 4; ++f) spriteTags.set(std::to_string(f), Value::string(std::to_string(rng() % 60)));
  for (int i = 1; i <= 52; ++i) {
    Dict pos;
    pos.set("POSX", Value::real(44.0f + static_cast<float>(rng() % 534) + 0.6f));
    pos.set("POSY", Value::real(400.0f + static_cast<float>(rng() % 570) + 0.144f));
    pos.set("Zorder", Value::integer(static_cast<int>(rng() % 30)));
    positions.set(std::to_string(i), Value::dict(std::move(pos)));
  }
  for (int f = 1; f <= 4; ++f) {
    Dict pile;
    int cards = static_cast<int>(rng() % 5);
    for (int i = 0; i < cards; ++i) pile.set(std::to_string(i), Value::dict(cardDict(rng, i)));
    collect.set(std::to_string(f), Value::dict(std::move(pile)));
  }
  for (int p = 1; p <= 7; ++p) rows.set(std::to_string(p), Value::dict(countedInts(rng, p)));
  for (int i = 0; i < 52; ++i) sequence.set(std::to_string(i), Value::dict(cardDict(rng, i)));
  for (int i = 0; i < 2; ++i) {
    Dict event;
    event.set("PosX", Value::real(320.5f));
    event.set("PosY", Value::real(568.25f));
    event.set("SocreInt", Value::integer(5));
    scores.set(std::to_string(i), Value::dict(std::move(event)));
  }
  s.set("CardRowTag", Value::dict(std::move(rowTags)));
  s.set("CardSpriteTag", Value::dict(std::move(spriteTags)));
  s.set("CardSpriteposition", Value::dict(std::move(positions)));
  s.set("CollectCard", Value::dict(std::move(collect)));
  s.set("FlipTure", Value::dict(countedInts(rng, 7)));
  s.set("RowDataDic", Value::dict(std::move(rows)));
  s.set("Score", Value::string(std::to_string(move * 5)));
  s.set("ScoreData", Value::dict(std::move(scores)));
  s.set("SequenceCardDataType", Value::dict(std::move(sequence)));
  s.set("StartCardItems", Value::dict(countedInts(rng, 24)));
  s.set("TapCardInt", Value::string(std::to_string(move % 24)));
  s.set("TotalTapCard", Value::string("24"));
  s.set("moves", Value::string(std::to_string(move)));
  return s;
}

struct SaveFile {
  Dict tree;
  std::string bytes;
  std::string folder;
  std::string path;

  SaveFile() {
    std::mt19937 rng(2024);
    Dict game;
    game.set("IsFirstTime", Value::string("1"));
    game.set("LoopMove", Value::string("0"));
    game.set("Totalmoves", Value::string(std::to_string(kSnapshots - 1)));
    game.set("timeCouter", Value::string("1234"));
    for (int k = 0; k < kSnapshots; ++k) game.set("Stap_" + std::to_string(k), Value::dict(snapshot(rng, k)));
    tree.set("Klondike", Value::dict(std::move(game)));
    bytes = engine::plist::serialize(tree);
    std::string pattern = (std::filesystem::temp_directory_path() / "kardovane-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string("./");
    path = folder + "KlondikeInfo.plist";
    engine::FileUtils::writeFileAtomic(path, bytes);
    std::printf("save-shaped file: %d snapshots, %.1f MB\n", kSnapshots, static_cast<double>(bytes.size()) / 1e6);
  }
  ~SaveFile() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

SaveFile& save() {
  static SaveFile file;
  return file;
}

void setBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(save().bytes.size()));
}

// ---- reading

void BM_PugixmlParseAlone(benchmark::State& state) {
  const std::string& bytes = save().bytes;
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(bytes.data(), bytes.size()));
  }
  setBytes(state);
}

// The parse the reader itself runs: in place in a copy of the text, with the reader's options
// (references, line ends, CDATA, a blank text kept when it is an element's whole content, an
// element's first text kept in the element).
void BM_PugixmlParseInPlace(benchmark::State& state) {
  const std::string& bytes = save().bytes;
  std::string copy;
  constexpr unsigned kOptions = pugi::parse_escapes | pugi::parse_eol | pugi::parse_cdata |
                                pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;
  for (auto _ : state) {
    copy = bytes;
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer_inplace(copy.data(), copy.size(), kOptions));
  }
  setBytes(state);
}

void BM_ReadTreeFromBuffer(benchmark::State& state) {
  const std::string& bytes = save().bytes;
  for (auto _ : state) {
    Dict d = engine::plist::parse(bytes);
    benchmark::DoNotOptimize(d.size());
  }
  setBytes(state);
}

void BM_ReadTreeFromFile(benchmark::State& state) {
  const std::string& path = save().path;
  for (auto _ : state) {
    Dict d = engine::plist::readFile(path);
    benchmark::DoNotOptimize(d.size());
  }
  setBytes(state);
}

// ---- writing

int openForWriting(const std::string& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); }

void BM_RawWriteOneCall(benchmark::State& state) {
  const std::string path = save().folder + "raw.plist";
  const std::string& bytes = save().bytes;
  for (auto _ : state) {
    int fd = openForWriting(path);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::close(fd);
  }
  setBytes(state);
}

// The writer streams the text in chunks to the same kind of file.
void BM_WriteTree(benchmark::State& state) {
  const std::string path = save().folder + "tree.plist";
  for (auto _ : state) {
    int fd = openForWriting(path);
    engine::plist::serialize(save().tree, [fd](std::string_view chunk) {
      return ::write(fd, chunk.data(), chunk.size()) == static_cast<ssize_t>(chunk.size());
    });
    ::close(fd);
  }
  setBytes(state);
}

// The text alone, thrown away as it is made.
void BM_SerializeTree(benchmark::State& state) {
  for (auto _ : state) {
    engine::plist::serialize(save().tree, [](std::string_view chunk) {
      benchmark::DoNotOptimize(chunk.data());
      return true;
    });
  }
  setBytes(state);
}

// The real file writes: temporary file, fsync, rename (the disk's sync time dominates).
void BM_RawWriteAtomic(benchmark::State& state) {
  const std::string path = save().folder + "raw-atomic.plist";
  for (auto _ : state) engine::FileUtils::writeFileAtomic(path, save().bytes);
  setBytes(state);
}

void BM_WriteTreeAtomic(benchmark::State& state) {
  const std::string path = save().folder + "tree-atomic.plist";
  for (auto _ : state) engine::plist::writeFile(path, save().tree);
  setBytes(state);
}

BENCHMARK(BM_PugixmlParseAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PugixmlParseInPlace)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadTreeFromBuffer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadTreeFromFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawWriteOneCall)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteTree)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SerializeTree)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawWriteAtomic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteTreeAtomic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Prints the ratio the goal is stated in, of the two benchmarks' median times.
void printRatio(const bench::MedianReporter& r, const char* what, const char* measured, const char* reference,
                double goal) {
  const double m = r.time(measured), ref = r.time(reference);
  if (m <= 0 || ref <= 0) return;
  std::printf("%-44s %5.2fx  (goal <= %.0fx)\n", what, m / ref, goal);
}

}  // namespace

int main(int argc, char** argv) {
  // Freed memory stays with the process, so every figure is taken on warm memory: a parse that
  // frees its tree and builds the next one in fresh pages would otherwise measure the kernel
  // handing out and zeroing those pages more than the parse.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  engine::setLogSink([](std::string_view, std::string_view) {});
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  save();
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatio(reporter, "read into the tree / pugixml parse alone", "BM_ReadTreeFromBuffer", "BM_PugixmlParseAlone", 3);
  printRatio(reporter, "read file into the tree / pugixml parse alone", "BM_ReadTreeFromFile", "BM_PugixmlParseAlone", 3);
  printRatio(reporter, "read into the tree / pugixml parse as it runs", "BM_ReadTreeFromBuffer", "BM_PugixmlParseInPlace", 3);
  printRatio(reporter, "write the tree / write the bytes (one call)", "BM_WriteTree", "BM_RawWriteOneCall", 2);
  printRatio(reporter, "atomic write of the tree / of the bytes", "BM_WriteTreeAtomic", "BM_RawWriteAtomic", 2);
  benchmark::Shutdown();
  return 0;
}
