/*
 * Formats numbers in fixed stack buffers returned as strings, and flushes the store after each
 * value written.
 */
#include "table/texts.h"

#include <cstdio>

#include "engine/key_value_store.h"

namespace table {

// A negative count reads as 0. For 75 seconds m is 1 and s is 15, so "01" and ":15" join to
// "01:15".
std::string clockText(int seconds) {
  if (seconds < 0) seconds = 0;
  int m = seconds / 60;
  int s = seconds % 60;
  char text[32];
  std::snprintf(text, sizeof text, m > 9 ? "%d" : "0%d", m);
  std::string out = text;
  std::snprintf(text, sizeof text, s > 9 ? ":%d" : ":0%d", s);
  return out + text;
}

std::string intText(int n) { return numbered("%d", n); }

// The pattern must hold exactly one int conversion, and text beyond 63 characters is cut off.
std::string numbered(const char* pattern, int a) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a);
  return text;
}

std::string numbered(const char* pattern, int a, int b) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

void storeInt(std::string_view key, int value) {
  engine::KeyValueStore& store = engine::KeyValueStore::instance();
  store.setInt(key, value);
  store.flush();
}

void storeBool(std::string_view key, bool value) {
  engine::KeyValueStore& store = engine::KeyValueStore::instance();
  store.setBool(key, value);
  store.flush();
}

}  // namespace table
