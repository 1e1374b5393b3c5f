/*
 * Keeps typed settings in one plist dictionary and writes them to a file on request. A setter
 * first compares the new value with what the key already reads as, then goes through set(), which
 * marks the store dirty. flush() writes only a dirty store that has a path, and while a Batch
 * lives it leaves a note for the outermost one to act on. Getters convert between stored kinds and
 * fall back to false, 0 or an empty string.
 */
#include "engine/key_value_store.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/log.h"
#include "engine/plist.h"

namespace engine {
namespace {

using plist::Kind;

// The result is a view into the caller's characters, so it lives no longer than they do. Text of
// blanks alone gives an empty view.
std::string_view trimmed(std::string_view text) {
  const char* blanks = " \t\n\r";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The whole text (blanks around it aside) as a decimal integer of int's range; none otherwise.
std::optional<int> wholeInteger(std::string_view text) {
  text = trimmed(text);
  // from_chars accepts a minus sign but not a plus, so a leading plus is dropped first.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping early means trailing characters, so "12px" gives none; a number beyond int's range
  // sets ec and gives none too.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The whole text as a finite decimal number; none otherwise.
std::optional<double> wholeNumber(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars also reads "inf" and "nan" as numbers, which the isfinite test turns away.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

const char* kindName(const plist::Value& v) {
  switch (v.kind()) {
    case Kind::String:
      return "string";
    case Kind::Integer:
      return "integer";
    case Kind::Real:
      return "real";
    case Kind::True:
    case Kind::False:
      return "boolean";
    case Kind::Date:
      return "date";
    case Kind::Data:
      return "data";
    case Kind::Dict:
      return "dictionary";
    case Kind::Array:
      return "array";
  }
  return "value";
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
  static KeyValueStore store;
  return store;
}

void KeyValueStore::open(const std::string& path) {
  // State of the previous file goes before the new one is read, including the list of keys already
  // reported. batches_ is left alone because live Batch objects still have to count themselves
  // down.
  values_.clear();
  path_ = path;
  dirty_ = false;
  flushWanted_ = false;
  unreadableSaid_.clear();
  file_.reset();
  std::optional<FileBytes> bytes = file_.read(path);
  if (!bytes) {
    // A read that fails for another reason than a missing file is not announced as a first start.
    if (file_.missing()) log("no settings at %s yet: a first start", path.c_str());
    return;
  }
  plist::ReadStatus status = plist::ReadStatus::Ok;
  values_ = plist::parse(*bytes, &status, path);
  if (status != plist::ReadStatus::Ok) file_.markDamaged();
}

void KeyValueStore::openInWritableFolder() {
  open(FileUtils::instance().writablePath() + std::string(kFileName));
}

void KeyValueStore::openInMemory() {
  values_.clear();
  // With an empty path, flush() reports success without writing.
  path_.clear();
  dirty_ = false;
  flushWanted_ = false;
  unreadableSaid_.clear();
  file_.reset();
}

void KeyValueStore::unreadable(std::string_view key, const plist::Value& v, const char* wanted) const {
  if (unreadableSaid_.find(key) != unreadableSaid_.end()) return;
  unreadableSaid_.emplace(key);
  // At most 40 bytes of the stored text go into the line, so a long value cannot flood the log.
  log("setting \"%s\" holds a %s (\"%s\") that does not read as %s; it reads as the default", std::string(key).c_str(),
      kindName(v), std::string(v.text().substr(0, 40)).c_str(), wanted);
}

bool KeyValueStore::getBool(std::string_view key) const {
  const plist::Value* v = values_.find(key);
  if (!v) return false;
  if (v->kind() == Kind::True || v->kind() == Kind::False) return v->kind() == Kind::True;
  if (v->kind() == Kind::Integer) {
    std::optional<int> n = wholeInteger(v->text());
    // An empty optional equals neither 0 nor 1, so the dereference is reached only with a number.
    // A stored 2 goes on to the log line and reads false.
    if (n == 0 || n == 1) return *n == 1;
  }
  unreadable(key, *v, "a boolean");
  return false;
}

int KeyValueStore::getInt(std::string_view key) const {
  const plist::Value* v = values_.find(key);
  if (!v) return 0;
  switch (v->kind()) {
    case Kind::Integer:
      return v->toInt();
    case Kind::String:
      if (std::optional<int> n = wholeInteger(v->text())) return *n;
      break;
    case Kind::Real:
      // A stored 3.0 reads as 3, while 3.5 falls through to the default. The range is tested
      // before the cast because converting a double outside int's range is undefined.
      if (std::optional<double> x = wholeNumber(v->text());
          x && std::trunc(*x) == *x && *x >= std::numeric_limits<int>::min() && *x <= std::numeric_limits<int>::max()) {
        return static_cast<int>(*x);
      }
      break;
    default:
      break;
  }
  unreadable(key, *v, "an integer");
  return 0;
}

float KeyValueStore::getFloat(std::string_view key) const {
  const plist::Value* v = values_.find(key);
  if (!v) return 0.0f;
  if (v->kind() == Kind::Real || v->kind() == Kind::Integer) return v->toFloat();
  // The text is checked as a whole number first, so a string such as "1.5x" is reported instead of
  // being converted.
  if (v->kind() == Kind::String && wholeNumber(v->text())) return v->toFloat();
  unreadable(key, *v, "a real");
  return 0.0f;
}

std::string KeyValueStore::getString(std::string_view key) const {
  const plist::Value* v = values_.find(key);
  if (!v) return std::string();
  if (v->kind() == Kind::String || v->kind() == Kind::Integer || v->kind() == Kind::Real) return std::string(v->text());
  unreadable(key, *v, "a string");
  return std::string();
}

void KeyValueStore::setBool(std::string_view key, bool value) {
  // A missing key also reads false, so without the contains() test setting false on a new key
  // would store nothing. The other setters rely on the same test for 0 and the empty string.
  if (values_.contains(key) && getBool(key) == value) return;
  set(key, plist::Value::boolean(value));
}
void KeyValueStore::setInt(std::string_view key, int value) {
  if (values_.contains(key) && getInt(key) == value) return;
  set(key, plist::Value::integer(value));
}
void KeyValueStore::setFloat(std::string_view key, float value) {
  if (values_.contains(key) && getFloat(key) == value) return;
  set(key, plist::Value::real(value));
}
void KeyValueStore::setString(std::string_view key, std::string_view value) {
  if (values_.contains(key) && getString(key) == value) return;
  set(key, plist::Value::string(value));
}

void KeyValueStore::set(std::string_view key, plist::Value value) {
  const plist::Value* old = values_.find(key);
  // An identical value leaves dirty_ as it was, so it causes no write by itself.
  if (old && *old == value) return;
  values_.set(key, std::move(value));
  dirty_ = true;
}

bool KeyValueStore::flush() {
  if (path_.empty() || !dirty_) return true;
  if (batches_ > 0) {
    // True here means the request was noted; the values reach the file when the outermost Batch
    // ends.
    flushWanted_ = true;
    return true;
  }
  flushWanted_ = false;
  // dirty_ is cleared only after a successful write, so after a failure the next flush() tries
  // again.
  if (!file_.write([this](const FileUtils::ChunkSink& sink) { return plist::serialize(values_, sink); })) return false;
  dirty_ = false;
  return true;
}

}  // namespace engine
