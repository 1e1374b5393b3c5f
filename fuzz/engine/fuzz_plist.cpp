// Arbitrary bytes as a property-list file. The reader must never crash, leak or read out of
// bounds; what it reads must survive a write and a second read unchanged, the lenient
// conversions must take any text it returns, and a read in pieces must give the same tree.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/plist.h"

namespace {

using engine::plist::Dict;
using engine::plist::Value;

void convertScalars(const Value& v);

void convertScalars(const Dict& d) {
  for (const auto& e : d) {
    engine::plist::toInt(e.key.view());
    convertScalars(e.value);
  }
}

void convertScalars(const Value& v) {
  if (const Dict* d = v.asDict()) return convertScalars(*d);
  if (const engine::plist::Array* items = v.asArray()) {
    for (const Value& item : *items) convertScalars(item);
    return;
  }
  volatile int i = v.toInt();
  volatile float f = v.toFloat();
  volatile bool b = v.toBool();
  volatile int64_t l = engine::plist::toInt64(v.text());
  (void)i, (void)f, (void)b, (void)l;
}

// Looks at every piece the way a reader of its own would, and keeps none.
struct LookAtPieces : engine::plist::PieceReader {
  bool take(const engine::plist::Piece& piece) override {
    engine::plist::StreamReader r(piece.text(), engine::plist::kPieceDepth);
    r.beginDict();
    while (!r.atEnd()) {
      std::string_view key;
      r.nextKey(key);
      std::string_view text;
      r.scalar(engine::plist::Kind::String, text);
    }
    r.endDict();
    piece.dict();
    return false;
  }
  void restart() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogSink([](std::string_view, std::string_view) {});
    return true;
  }();
  (void)quiet;

  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::plist::ReadStatus whole, inPieces;
  Dict first = engine::plist::parse(bytes, &whole);
  convertScalars(first);
  LookAtPieces pieces;
  if (!(engine::plist::parse(bytes, pieces, &inPieces) == first) || inPieces != whole) std::abort();  // pieces read otherwise

  std::string written = engine::plist::serialize(first);
  engine::plist::ReadStatus status;
  Dict second = engine::plist::parse(written, &status);
  if (status != engine::plist::ReadStatus::Ok || !(second == first)) std::abort();  // a write lost or changed data
  if (engine::plist::serialize(second) != written) std::abort();                   // rewriting is not stable
  return 0;
}
