/*
 * Formats printf-style messages and hands each finished line, with its tag, to one replaceable
 * sink shared by the whole process, which is standard error until another is set.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

void writeToStderr(std::string_view tag, std::string_view line) {
  if (tag.empty()) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  } else {
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(line.size()), line.data());
  }
}

LogSink& sink() {
  static LogSink current = writeToStderr;
  return current;
}

std::string format(const char* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  // Measuring uses up a va_list, so it runs on the copy and leaves args for the second pass.
  int needed = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (needed <= 0) return {};
  std::string text(static_cast<size_t>(needed), '\0');
  // The extra one is for the terminator: "abc" measures 3 and is written with a limit of 4.
  std::vsnprintf(text.data(), text.size() + 1, fmt, args);
  return text;
}

}  // namespace

void log(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string line = format(fmt, args);
  va_end(args);
  sink()("", line);
}

void logTagged(const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string line = format(fmt, args);
  va_end(args);
  sink()(tag ? tag : "", line);
}

void setLogSink(LogSink s) { sink() = s ? std::move(s) : LogSink(writeToStderr); }

void resetLogSink() { sink() = writeToStderr; }

}  // namespace engine
