#include "engine/key_value_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/plist.h"

namespace engine {
namespace {

// The stored element kind says the type: <true/>/<false/> bool, <integer> int, <real> float,
// <string> string.
const plist::Value* typed(const plist::Dict& values, std::string_view key, plist::Kind kind) {
  const plist::Value* v = values.find(key);
  return v && v->kind() == kind ? v : nullptr;
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
  static KeyValueStore store;
  return store;
}

void KeyValueStore::open(const std::string& path) {
  plist::ReadStatus status = plist::ReadStatus::Ok;
  values_ = plist::readFile(path, &status);
  path_ = path;
  dirty_ = false;
  damagedOnDisk_ = status == plist::ReadStatus::Malformed;
  if (damagedOnDisk_) log("settings in %s are damaged; starting from empty settings", path.c_str());
}

void KeyValueStore::openInWritableFolder() {
  open(FileUtils::instance().writablePath() + std::string(kFileName));
}

void KeyValueStore::openInMemory() {
  values_.clear();
  path_.clear();
  dirty_ = false;
  damagedOnDisk_ = false;
}

bool KeyValueStore::getBool(std::string_view key) const {
  const plist::Value* v = values_.find(key);
  return v && v->kind() == plist::Kind::True;
}

int KeyValueStore::getInt(std::string_view key) const {
  const plist::Value* v = typed(values_, key, plist::Kind::Integer);
  return v ? v->toInt() : 0;
}

float KeyValueStore::getFloat(std::string_view key) const {
  const plist::Value* v = typed(values_, key, plist::Kind::Real);
  return v ? v->toFloat() : 0.0f;
}

std::string KeyValueStore::getString(std::string_view key) const {
  const plist::Value* v = typed(values_, key, plist::Kind::String);
  return v ? std::string(v->text()) : std::string();
}

void KeyValueStore::setBool(std::string_view key, bool value) { set(key, plist::Value::boolean(value)); }
void KeyValueStore::setInt(std::string_view key, int value) { set(key, plist::Value::integer(value)); }
void KeyValueStore::setFloat(std::string_view key, float value) { set(key, plist::Value::real(value)); }
void KeyValueStore::setString(std::string_view key, std::string_view value) {
  set(key, plist::Value::string(value));
}

void KeyValueStore::set(std::string_view key, plist::Value value) {
  const plist::Value* old = values_.find(key);
  if (old && *old == value) return;
  values_.set(key, std::move(value));
  dirty_ = true;
}

bool KeyValueStore::flush() {
  if (path_.empty() || !dirty_) return true;
  if (damagedOnDisk_) {
    // The damaged file is about to be replaced: keep its bytes for whoever wants to look.
    std::string aside = path_ + ".damaged";
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
      log("cannot keep the damaged settings as %s: %s", aside.c_str(), std::strerror(errno));
    }
    damagedOnDisk_ = false;
  }
  if (!plist::writeFile(path_, values_)) return false;
  dirty_ = false;
  return true;
}

}  // namespace engine
