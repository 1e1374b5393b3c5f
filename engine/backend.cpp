/*
 * Holds the parts used to draw, measure and capture in one function-local instance, which
 * setBackend overwrites whole. It copies bare pointers and owns none, so an installer has to clear
 * them before its parts die. Text can also be measured here by arithmetic alone, with no font.
 */
#include "engine/backend.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/redraw.h"

namespace engine {

Backend& backend() {
  static Backend parts;
  return parts;
}

void setBackend(const Backend& parts) {
  backend() = parts;
  // A new renderer has not drawn the picture yet.
  markRedraw();
}

namespace {

constexpr float kCharWidthEm = 0.55f;
constexpr float kLineHeightEm = 1.25f;

size_t codePoints(const std::string& s, size_t from, size_t to) {
  size_t n = 0;
  for (size_t i = from; i < to; ++i) {
    // UTF-8 continuation bytes look like 10xxxxxx; skipping them counts a two-byte letter once.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace

Size approximateTextSize(const std::string& text, const LabelStyle& style) {
  const float charWidth = style.fontSize * kCharWidthEm;
  const float maxChars = style.wrapWidth > 0 && charWidth > 0 ? std::floor(style.wrapWidth / charWidth) : 0;
  size_t lines = 0;
  float widest = 0;
  size_t lineStart = 0;
  // With `<=`, empty text still has one line and "a\n" has two.
  while (lineStart <= text.size()) {
    size_t end = text.find('\n', lineStart);
    if (end == std::string::npos) end = text.size();
    // Greedy word wrap of this paragraph.
    size_t count = 0;
    size_t wordStart = lineStart;
    while (wordStart <= end) {
      size_t wordEnd = text.find(' ', wordStart);
      if (wordEnd == std::string::npos || wordEnd > end) wordEnd = end;
      size_t word = codePoints(text, wordStart, wordEnd);
      size_t withWord = count == 0 ? word : count + 1 + word;
      // At font size 20 a character is about 11 wide, so a wrap width of 60 holds 5: "ab cde"
      // needs 6 and breaks before "cde". A word too long for the limit stays whole on its own
      // line.
      if (maxChars > 0 && count > 0 && static_cast<float>(withWord) > maxChars) {
        widest = std::max(widest, static_cast<float>(count) * charWidth);
        ++lines;
        count = word;
      } else {
        count = withWord;
      }
      wordStart = wordEnd + 1;
    }
    widest = std::max(widest, static_cast<float>(count) * charWidth);
    ++lines;
    lineStart = end + 1;
  }
  if (style.bold) widest *= 1.05f;
  return {std::ceil(widest), std::ceil(static_cast<float>(lines) * style.fontSize * kLineHeightEm)};
}

void captureScreen(const std::string& fileName, ScreenCapturer::Done done) {
  std::string path = FileUtils::instance().writablePath() + fileName;
  // The capture writes the next frame drawn: that frame is drawn even when nothing changed.
  markRedraw();
  if (ScreenCapturer* c = backend().capturer) {
    c->capture(path, std::move(done));
    return;
  }
  // With no capturer the failure is posted, keeping the promise that `done` runs later.
  if (done) Director::instance().post([done, path] { done(false, path); });
}

}  // namespace engine
