#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend.h"
#include "engine/label_style.h"

namespace engine::sdl {

// TrueType fonts by resource name and pixel size, opened on first use and kept until the cache
// goes. A font that is missing or unreadable is reported once and reads as null from then on.
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  TTF_Font* get(const std::string& fontFile, int pixelSize);

 private:
  struct Family {
    std::string path;  // "" once the file was found missing or unreadable
    std::unordered_map<int, TTF_Font*> sizes;
  };
  std::unordered_map<std::string, Family> families_;
  bool ready_ = false;
};

// The pixel size a font is opened at for a style's size times a scale (at least 1).
int fontPixels(float fontSize, float scale);

// The lines a text breaks into: at every newline, and at spaces wherever the next word would
// pass `wrapWidth` (a word longer than the width keeps a line of its own). The font's style
// (bold or not) must be set by the caller.
std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, float wrapWidth);

// Label sizes from the fonts themselves: the widest line by the line skip times the lines, at
// the style's size in design units. Falls back to the engine's approximation without the font.
class TtfTextMeasurer : public TextMeasurer {
 public:
  explicit TtfTextMeasurer(FontCache& fonts) : fonts_(fonts) {}
  Size measure(const std::string& text, const LabelStyle& style) override;

 private:
  FontCache& fonts_;
};

// A label drawn into pixels: a straight-alpha ARGB8888 surface (owned by the caller) holding the
// shadow, the outline and the text in their colours, and where the text's own block lies in it
// (the outline and shadow spill over its edges).
struct RenderedText {
  SDL_Surface* surface = nullptr;
  int bodyX = 0, bodyY = 0;  // top-left of the text block, in surface pixels
  int bodyWidth = 0, bodyHeight = 0;
};

// Renders at `scale` output pixels per design unit. Lines break as the measurer breaks them
// (at the design size), so the drawn text fits the label's measured box. Nothing (a null
// surface) for an empty text or a missing font.
RenderedText renderText(FontCache& fonts, const std::string& text, const LabelStyle& style, float scale);

}  // namespace engine::sdl
