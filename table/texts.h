#pragma once

// The texts the tables show for numbers, the names they build from numbers, and the stored
// values they write (each write flushed at once).

#include <string>
#include <string_view>

namespace table {

// The clock's text for a count of seconds: minutes and seconds, each with a leading 0 below 10;
// minutes never carry into hours (6000 reads "100:00").
std::string clockText(int seconds);
// "%d".
std::string intText(int n);
// A pattern with one or two "%d" filled in ("Card_Icon_%d_%d.png").
std::string numbered(const char* pattern, int a);
std::string numbered(const char* pattern, int a, int b);

// Writes the key and flushes the store.
void storeInt(std::string_view key, int value);
void storeBool(std::string_view key, bool value);

}  // namespace table
