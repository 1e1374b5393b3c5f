/*
 * Measures label text and turns it into pixels with TrueType fonts, which a cache holds by file
 * and pixel size and hands to every caller alike. Measuring and rendering both pick line breaks
 * with the design-size font, so they agree at any output scale. Rendering gathers glyph alpha in
 * byte masks, derives the shadow from the text and outline masks, then paints shadow, outline and
 * text, back to front, onto a transparent surface. Bold and outline are state left on the shared
 * fonts, so useStyle() has to run before widths are taken or glyphs drawn.
 */
#include "engine/backend/sdl/sdl_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/files.h"
#include "engine/log.h"

namespace engine::sdl {
namespace {

// Larger text surfaces are cut: a label that size is a mistake, not something to allocate for.
constexpr int kMaxTextPixels = 4096;

// An empty line, or one the font library fails to measure, counts as 0 wide, so callers need no
// error path.
int lineWidth(TTF_Font* font, const std::string& line) {
  int w = 0, h = 0;
  if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
  return w;
}

// The font may still carry the style of the label that used it last. It is set only on a
// difference because SDL_ttf drops its cached glyphs when a style or outline is set.
void useStyle(TTF_Font* font, bool bold) {
  const int wanted = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  if (TTF_GetFontStyle(font) != wanted) TTF_SetFontStyle(font, wanted);
  if (TTF_GetFontOutline(font) != 0) TTF_SetFontOutline(font, 0);
}

// `room` is the block width less the line's width, so it is not negative for a line of that block.
// An odd remainder leaves the spare pixel on the right: room 7 centred gives 3.
int alignOffset(HAlign align, int room) {
  switch (align) {
    case HAlign::Left: return 0;
    case HAlign::Center: return room / 2;
    case HAlign::Right: return room;
  }
  return 0;
}

// Coverage masks: one byte a pixel, row after row.
struct Mask {
  int width = 0, height = 0;
  std::vector<uint8_t> cover;
  Mask(int w, int h) : width(w), height(h), cover(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {}
  // Reads outside the mask give 0, so callers can sample shifted positions without bounds checks,
  // and a 0x0 mask reads as blank everywhere.
  uint8_t at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return cover[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// Puts a rendered glyph run's alpha into the mask with its top-left at (x, y).
void stamp(Mask& mask, SDL_Surface* glyphs, int x, int y) {
  // Takes ownership of `glyphs` and frees it on every path; null, a failed render, leaves the mask
  // as it was.
  if (!glyphs) return;
  SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? glyphs
                          : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb) {
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
      const int my = y + row;
      if (my < 0 || my >= mask.height) continue;
      const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                          static_cast<ptrdiff_t>(row) * argb->pitch);
      for (int col = 0; col < argb->w; ++col) {
        const int mx = x + col;
        if (mx < 0 || mx >= mask.width) continue;
        uint8_t& dst = mask.cover[static_cast<size_t>(my) * static_cast<size_t>(mask.width) + static_cast<size_t>(mx)];
        // The top byte of an ARGB8888 pixel is its alpha. Keeping the larger value stops the
        // transparent margin of one run from erasing another run it overlaps.
        dst = std::max(dst, static_cast<uint8_t>(src[col] >> 24));
      }
    }
    SDL_UnlockSurface(argb);
    if (argb != glyphs) SDL_FreeSurface(argb);
  }
  SDL_FreeSurface(glyphs);
}

// A box blur of the given radius, rows then columns.
void blur(Mask& mask, int radius) {
  if (radius <= 0) return;
  const int span = 2 * radius + 1;
  // Each pass needs a separate output, because the running sum later subtracts input values at
  // positions already written.
  std::vector<uint8_t> tmp(mask.cover.size());
  auto pass = [&](const std::vector<uint8_t>& in, std::vector<uint8_t>& out, bool rows) {
    const int lines = rows ? mask.height : mask.width;
    const int length = rows ? mask.width : mask.height;
    for (int l = 0; l < lines; ++l) {
      auto index = [&](int i) {
        return rows ? static_cast<size_t>(l) * static_cast<size_t>(mask.width) + static_cast<size_t>(i)
                    : static_cast<size_t>(i) * static_cast<size_t>(mask.width) + static_cast<size_t>(l);
      };
      // Preloads the first `radius` values; the loop then adds the one entering the window and
      // subtracts the one leaving, so the cost per pixel does not grow with the radius. With
      // radius 1, the row 0 0 255 0 0 becomes 0 85 85 85 0.
      int sum = 0;
      for (int i = 0; i < std::min(radius, length); ++i) sum += in[index(i)];
      for (int i = 0; i < length; ++i) {
        if (i + radius < length) sum += in[index(i + radius)];
        if (i - radius - 1 >= 0) sum -= in[index(i - radius - 1)];
        // Divides by the full span even near an edge, where the missing neighbours count as 0, so
        // cover fades out there.
        out[index(i)] = static_cast<uint8_t>(sum / span);
      }
    }
  };
  pass(mask.cover, tmp, true);
  pass(tmp, mask.cover, false);
}

// Paints `color` through the mask over what the surface holds (straight alpha on both sides).
void paint(SDL_Surface* surface, const Mask& mask, Color4B color) {
  // The surface must be ARGB8888 and at least as large as the mask; neither is checked here.
  SDL_LockSurface(surface);
  for (int y = 0; y < mask.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < mask.width; ++x) {
      const uint8_t m = mask.at(x, y);
      if (m == 0) continue;
      const float sa = static_cast<float>(m) / 255.0f * static_cast<float>(color.a) / 255.0f;
      const uint32_t d = row[x];
      const float da = static_cast<float>(d >> 24) / 255.0f;
      const float oa = sa + da * (1.0f - sa);
      // Both the paint and the pixel below are fully transparent, and mix() would divide by zero.
      if (oa <= 0) continue;
      // Weighs each colour by its alpha, then divides by the resulting alpha to stay straight.
      // White at cover 128 on an empty pixel thus keeps 255 in its channels with alpha 128,
      // instead of darkening.
      auto mix = [&](uint8_t s, uint32_t dc) {
        float v = (static_cast<float>(s) * sa + static_cast<float>(dc & 0xff) * da * (1.0f - sa)) / oa;
        return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
      };
      const uint32_t a = static_cast<uint32_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
      row[x] = (a << 24) | (mix(color.r, d >> 16) << 16) | (mix(color.g, d >> 8) << 8) | mix(color.b, d);
    }
  }
  SDL_UnlockSurface(surface);
}

}  // namespace

// --- Fonts --------------------------------------------------------------------------------------

FontCache::FontCache() {
  ready_ = TTF_Init() == 0;
  if (!ready_) log("text: the font library did not start: %s", TTF_GetError());
}

FontCache::~FontCache() {
  for (auto& [name, family] : families_) {
    // Fonts have to be closed before TTF_Quit() shuts the library down.
    for (auto& [size, font] : family.sizes) {
      if (font) TTF_CloseFont(font);
    }
  }
  families_.clear();
  if (ready_) TTF_Quit();
}

// The returned font stays owned by the cache, so callers must not close it. Null means no library,
// no name or no usable file.
TTF_Font* FontCache::get(const std::string& fontFile, int pixelSize) {
  if (!ready_ || fontFile.empty()) return nullptr;
  auto [it, added] = families_.try_emplace(fontFile);
  Family& family = it->second;
  // A missing font is logged by the label that names it.
  if (added) family.path = FileUtils::instance().fullPathForResource(fontFile);
  if (family.path.empty()) return nullptr;
  auto sized = family.sizes.find(pixelSize);
  if (sized != family.sizes.end()) return sized->second;
  TTF_Font* font = TTF_OpenFont(family.path.c_str(), pixelSize);
  if (!font) {
    log("font %s could not be opened: %s", fontFile.c_str(), TTF_GetError());
    // The empty path makes later requests for any size of this file return null early, without
    // another attempt or log line.
    family.path.clear();
    return nullptr;
  }
  family.sizes.emplace(pixelSize, font);
  return font;
}

int fontPixels(float fontSize, float scale) {
  const float px = fontSize * scale;
  // The finite test comes first because rounding a NaN or infinity has no defined result. A size
  // of 24 at scale 1.5 gives 36.
  if (!std::isfinite(px) || px < 1) return 1;
  return static_cast<int>(std::lround(std::min(px, 2048.0f)));
}

// --- Layout -------------------------------------------------------------------------------------

std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, float wrapWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view paragraph(text.data() + start, end - start);
    if (wrapWidth <= 0) {
      lines.emplace_back(paragraph);
    } else {
      std::string line, candidate;
      bool hasWord = false;
      size_t wordStart = 0;
      // `<=` lets a trailing space yield one last empty word, so the space is kept if it fits; an
      // empty paragraph likewise still yields one empty line.
      while (wordStart <= paragraph.size()) {
        size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
        const std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
        candidate = line;
        if (hasWord) candidate.push_back(' ');
        candidate.append(word);
        // The first word is accepted unmeasured, so a line always takes at least one. With words
        // 20 wide, spaces 5 and a limit of 50, "aa bb cc" breaks after "aa bb" (45), as the third
        // word would make 70; the space at the break is dropped.
        if (hasWord && static_cast<float>(lineWidth(font, candidate)) > wrapWidth) {
          lines.push_back(line);
          line.assign(word);
        } else {
          line.swap(candidate);
        }
        hasWord = true;
        wordStart = wordEnd + 1;
      }
      lines.push_back(line);
    }
    // Tested before moving on, so a text ending in a newline gets a final empty line, and an empty
    // text gives one line.
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

Size TtfTextMeasurer::measure(const std::string& text, const LabelStyle& style) {
  const int px = fontPixels(style.fontSize, 1);
  TTF_Font* font = fonts_.get(style.fontFile, px);
  if (!font) return approximateTextSize(text, style);
  useStyle(font, style.bold);
  // The font opens at whole pixels; widths come back to the style's own size.
  const float k = style.fontSize > 0 ? style.fontSize / static_cast<float>(px) : 1.0f;
  // The wrap width goes into font pixels: size 20.4 opens at 20, k is 1.02, and a width of 204
  // becomes 200.
  const std::vector<std::string> lines = breakLines(font, text, style.wrapWidth / k);
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, lineWidth(font, line));
  const float height = static_cast<float>(lines.size()) * static_cast<float>(TTF_FontLineSkip(font));
  return {std::ceil(static_cast<float>(widest) * k), std::ceil(height * k)};
}

// --- Rendering ----------------------------------------------------------------------------------

RenderedText renderText(FontCache& fonts, const std::string& text, const LabelStyle& style, float scale) {
  // Written as a negation so that a NaN scale is refused too.
  if (text.empty() || !(scale > 0)) return {};
  const int layoutPx = fontPixels(style.fontSize, 1);
  TTF_Font* layoutFont = fonts.get(style.fontFile, layoutPx);
  TTF_Font* font = fonts.get(style.fontFile, fontPixels(style.fontSize, scale));
  if (!layoutFont || !font) return {};

  useStyle(layoutFont, style.bold);
  const float k = style.fontSize > 0 ? style.fontSize / static_cast<float>(layoutPx) : 1.0f;
  // Breaks come from the design-size font because glyph widths do not grow exactly with pixel
  // size; breaking with the scaled font could give other lines than were measured.
  const std::vector<std::string> lines = breakLines(layoutFont, text, style.wrapWidth / k);
  useStyle(font, style.bold);
  const int skip = TTF_FontLineSkip(font);
  std::vector<int> widths;
  int blockWidth = 0;
  for (const std::string& line : lines) {
    widths.push_back(lineWidth(font, line));
    blockWidth = std::max(blockWidth, widths.back());
  }
  if (blockWidth <= 0) return {};
  const int blockHeight = skip * static_cast<int>(lines.size());

  // A requested outline stays at least one pixel wide, however small the scale.
  const int outline = style.outline ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * scale))) : 0;
  int dx = 0, dy = 0, spread = 0;
  if (style.shadow) {
    dx = static_cast<int>(std::lround(style.shadowOffset.x * scale));
    dy = static_cast<int>(std::lround(-style.shadowOffset.y * scale));  // y up in design, down in pixels
    spread = std::max(0, static_cast<int>(std::lround(static_cast<float>(style.shadowBlur) * scale)));
  }
  // Each side gets room for the outline and blur, plus the shadow's shift towards that side.
  // Outline 1, dx 3 and spread 2 give 3 on the left and 6 on the right.
  const int padLeft = outline + (style.shadow ? std::max(0, -dx) + spread : 0);
  const int padRight = outline + (style.shadow ? std::max(0, dx) + spread : 0);
  const int padTop = outline + (style.shadow ? std::max(0, -dy) + spread : 0);
  const int padBottom = outline + (style.shadow ? std::max(0, dy) + spread : 0);
  const int width = std::min(kMaxTextPixels, blockWidth + padLeft + padRight);
  const int height = std::min(kMaxTextPixels, blockHeight + padTop + padBottom);

  const SDL_Color white{255, 255, 255, 255};
  Mask body(width, height);
  Mask rim(outline > 0 ? width : 0, outline > 0 ? height : 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Nothing to draw, but y follows the line index, so the blank line keeps its height.
    if (lines[i].empty()) continue;
    const int x = padLeft + alignOffset(style.hAlign, blockWidth - widths[i]);
    const int y = padTop + static_cast<int>(i) * skip;
    stamp(body, TTF_RenderUTF8_Blended(font, lines[i].c_str(), white), x, y);
    if (outline > 0) {
      // An outlined run is `outline` pixels larger on every side.
      TTF_SetFontOutline(font, outline);
      stamp(rim, TTF_RenderUTF8_Blended(font, lines[i].c_str(), white), x - outline, y - outline);
      // The next line's body, and other users of this shared font, expect no outline.
      TTF_SetFontOutline(font, 0);
    }
  }

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    log("text: no surface of %dx%d: %s", width, height, SDL_GetError());
    return {};
  }
  SDL_FillRect(surface, nullptr, 0);
  if (style.shadow) {
    Mask shade(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Shifts by sampling backwards: with dx 3, shade pixel 10 takes its cover from pixel 7.
        // Without an outline, rim is 0x0 and adds nothing.
        shade.cover[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
            std::max(body.at(x - dx, y - dy), rim.at(x - dx, y - dy));
      }
    }
    blur(shade, spread);
    paint(surface, shade, style.shadowColor);
  }
  if (outline > 0) paint(surface, rim, style.outlineColor);
  paint(surface, body, style.textColor);
  return {surface, padLeft, padTop, blockWidth, blockHeight};
}

}  // namespace engine::sdl
