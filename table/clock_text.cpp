/*
 * Formats numbers as text for the tables; 65 seconds read "01:05" and a negative count reads
 * "00:00".
 */
#include "table/clock_text.h"

#include <cstdio>

namespace table {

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

std::string intText(int n) {
  // Holds the longest 32-bit value, -2147483648, with its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  return text;
}

}  // namespace table
