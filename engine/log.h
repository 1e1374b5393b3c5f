#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// printf-style logging. Data always goes in as arguments, never as the format.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same under a tag (the platform's log tag, e.g. "main").
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Every formatted line goes to the sink (default: standard error). Tests install a recorder.
using LogSink = std::function<void(std::string_view tag, std::string_view line)>;
void setLogSink(LogSink sink);
void resetLogSink();

}  // namespace engine
