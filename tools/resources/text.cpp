#include "tools/resources/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <mutex>

namespace resgen {

namespace {
// One mutex for the whole process, so Fonts objects on different threads still exclude each other.
std::mutex& freetypeMutex() {
  static std::mutex m;
  return m;
}

Canvas fromSurface(SDL_Surface* surface, Color tint) {
  // Blended text comes back as straight-alpha ARGB8888 whose colour is the requested one; only the
  // alpha is taken, so the tint keeps full float precision.
  Canvas out(surface->w, surface->h);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // pitch counts bytes and can exceed four times the width, so the row offset is applied to a
    // byte pointer before the cast to pixels.
    auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                       size_t(y) * size_t(surface->pitch));
    for (int x = 0; x < surface->w; ++x) {
      float a = float((row[x] >> 24) & 0xff) / 255.0f;
      if (a > 0) out.blend(x, y, tint, a);
    }
  }
  SDL_UnlockSurface(surface);
  return out;
}
}  // namespace

bool startText(const std::string& fontFolder) {
  // Only SDL's core: the generator draws into software surfaces and opens no device.
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "kardovane_resources: SDL failed to start: %s\n", SDL_GetError());
    return false;
  }
  // SDL probes the CPU on its first feature query: it marks the probe done, then sets the feature
  // bits one by one, so a thread asking meanwhile is told SSE2 is missing. One query runs the whole
  // probe; every feature and the alignment of new surfaces are found together and kept.
  SDL_HasSSE2();
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "kardovane_resources: SDL_ttf failed to start: %s\n", TTF_GetError());
    return false;
  }
  // SDL_ttf keeps its SSE2 choice, and with it the layout of its glyph buffers, in a plain static
  // set while drawing its first glyph; that glyph also has HarfBuzz create its shared defaults here.
  std::string path = fontFolder + "/" + faceFile(Face::SansBold);
  TTF_Font* font = TTF_OpenFont(path.c_str(), TextStyle{}.size);
  SDL_Surface* glyph = font ? TTF_RenderUTF8_Blended(font, "A", SDL_Color{255, 255, 255, 255}) : nullptr;
  if (!glyph) {
    std::fprintf(stderr, "kardovane_resources: cannot draw text with %s: %s (install fonts-dejavu-core)\n",
                 path.c_str(), TTF_GetError());
  }
  SDL_FreeSurface(glyph);
  if (font) TTF_CloseFont(font);
  return glyph != nullptr;
}

void stopText() {
  TTF_Quit();
  SDL_Quit();
}

const char* faceFile(Face face) {
  switch (face) {
    case Face::Sans: return "DejaVuSans.ttf";
    case Face::SansBold: return "DejaVuSans-Bold.ttf";
    case Face::Serif: return "DejaVuSerif.ttf";
    case Face::SerifBold: return "DejaVuSerif-Bold.ttf";
    case Face::Mono: return "DejaVuSansMono.ttf";
    case Face::MonoBold: return "DejaVuSansMono-Bold.ttf";
  }
  return "DejaVuSans.ttf";
}

Fonts::Fonts(std::string folder) : folder_(std::move(folder)) {}

Fonts::~Fonts() {
  std::lock_guard<std::mutex> lock(freetypeMutex());
  for (auto& [key, font] : open_) TTF_CloseFont(font);
}

TTF_Font* Fonts::font(Face face, int size) {
  auto key = std::make_pair(face, size);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second;
  std::string path = folder_ + "/" + faceFile(face);
  TTF_Font* f = nullptr;
  {
    std::lock_guard<std::mutex> lock(freetypeMutex());
    f = TTF_OpenFont(path.c_str(), size);
  }
  if (!f) std::fprintf(stderr, "resources: cannot open font %s: %s\n", path.c_str(), TTF_GetError());
  // A failed open is cached as null too, so its message appears once per face and size and later
  // calls do not retry.
  open_[key] = f;
  return f;
}

Canvas Fonts::render(const std::string& utf8, const TextStyle& style) {
  TTF_Font* f = font(style.face, std::max(1, style.size));
  if (!f || utf8.empty()) return Canvas(1, 1);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* body = TTF_RenderUTF8_Blended(f, utf8.c_str(), white);
  if (!body) return Canvas(1, 1);
  Canvas text = fromSurface(body, style.color);
  SDL_FreeSurface(body);
  if (style.outline <= 0) return text.trimmed();

  TTF_SetFontOutline(f, style.outline);
  SDL_Surface* rim = TTF_RenderUTF8_Blended(f, utf8.c_str(), white);
  // Later calls share this cached font, so the outline is cleared before the null check can
  // return.
  TTF_SetFontOutline(f, 0);
  if (!rim) return text.trimmed();
  // text is still untrimmed here; trimming it earlier would move its origin and break the fixed
  // offset below.
  Canvas out = fromSurface(rim, style.outlineColor);
  // The outlined glyphs are `outline` pixels larger on every side.
  out.draw(text, float(style.outline), float(style.outline));
  SDL_FreeSurface(rim);
  return out.trimmed();
}

Canvas Fonts::renderWrapped(const std::string& utf8, const TextStyle& style, int wrapWidth) {
  TTF_Font* f = font(style.face, std::max(1, style.size));
  if (!f || utf8.empty()) return Canvas(1, 1);
  SDL_Color white{255, 255, 255, 255};
  TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* body = TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, std::uint32_t(wrapWidth));
  // Restored at once because render() may use the same cached font.
  TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_LEFT);
  if (!body) return Canvas(1, 1);
  Canvas text = fromSurface(body, style.color);
  SDL_FreeSurface(body);
  return text.trimmed();
}

void drawText(Canvas& canvas, Fonts& fonts, const std::string& utf8, const TextStyle& style, float cx, float cy,
              float maxWidth) {
  Canvas ink = fonts.render(utf8, style);
  if (maxWidth > 0 && float(ink.width()) > maxWidth) {
    // Re-render at a smaller size rather than scaling pixels, so small text stays sharp.
    TextStyle smaller = style;
    // Ink width grows roughly with size: size 40 with ink 200 wide and a limit of 100 gives 20.
    // The floor of 6 means very long text can still exceed the limit.
    smaller.size = std::max(6, int(float(style.size) * maxWidth / float(ink.width())));
    ink = fonts.render(utf8, smaller);
  }
  canvas.draw(ink, std::round(cx - float(ink.width()) / 2), std::round(cy - float(ink.height()) / 2));
}

}  // namespace resgen
