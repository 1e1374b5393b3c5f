#include "engine/backend/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/backend/sdl/sdl_png.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "engine/view.h"

namespace engine::sdl {
namespace {

// Label textures that went unused are looked for this often.
constexpr uint64_t kSweepEveryFrames = 60;

Color4B multiply(Color4B a, Color4B b) {
  return {mulChannel(a.r, b.r), mulChannel(a.g, b.g), mulChannel(a.b, b.b), mulChannel(a.a, b.a)};
}

// Whether the transform keeps the axes (no rotation or skew worth a triangle pair).
bool keepsAxes(const Affine& p) {
  const float scale = std::fabs(p.a) + std::fabs(p.b) + std::fabs(p.c) + std::fabs(p.d);
  const float eps = 1e-5f * scale;
  return std::fabs(p.b) <= eps && std::fabs(p.c) <= eps;
}

// Whether the transform turns by a quarter (either way) and otherwise only scales the axes.
bool turnsAQuarter(const Affine& p) {
  const float scale = std::fabs(p.a) + std::fabs(p.b) + std::fabs(p.c) + std::fabs(p.d);
  const float eps = 1e-5f * scale;
  return std::fabs(p.a) <= eps && std::fabs(p.d) <= eps;
}

float alignIn(HAlign align, float room) {
  switch (align) {
    case HAlign::Left: return 0;
    case HAlign::Center: return room * 0.5f;
    case HAlign::Right: return room;
  }
  return 0;
}

float alignIn(VAlign align, float room) {
  // y up: a top-aligned block sits `room` above the bottom.
  switch (align) {
    case VAlign::Top: return room;
    case VAlign::Center: return room * 0.5f;
    case VAlign::Bottom: return 0;
  }
  return 0;
}

// The pixels a rectangle of output coordinates covers, by its rounded edges.
SDL_Rect pixelRect(const Rect& r) {
  const int x0 = static_cast<int>(std::lround(r.getMinX()));
  const int y0 = static_cast<int>(std::lround(r.getMinY()));
  const int x1 = static_cast<int>(std::lround(r.getMaxX()));
  const int y1 = static_cast<int>(std::lround(r.getMaxY()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

uint32_t packed(Color4B c) {
  return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | uint32_t{c.a};
}

SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}

SdlRenderer::~SdlRenderer() {
  for (auto& [path, img] : images_) {
    if (img.texture) SDL_DestroyTexture(img.texture);
  }
  for (auto& [key, entry] : texts_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  // Captures still waiting for a frame end will not get one.
  for (Capture& c : captures_) {
    if (c.done) Director::instance().post([done = std::move(c.done), path = c.path] { done(false, path); });
  }
}

// --- Frame --------------------------------------------------------------------------------------

void SdlRenderer::beginFrame(const Rect& visible) {
  if (SDL_GetRendererOutputSize(renderer_, &outWidth_, &outHeight_) != 0) outWidth_ = outHeight_ = 0;
  // The visible area keeps its shape: in an output of another shape it is scaled to fit and
  // centred, and nothing is drawn on the bars beside it.
  const Letterbox box = fitCentred(visible.size, {static_cast<float>(outWidth_), static_cast<float>(outHeight_)});
  const float s = box.scale;
  toPixels_ = Affine{s, 0, 0, -s, box.offset.x - visible.origin.x * s,
                     box.offset.y + (visible.origin.y + visible.size.height) * s};
  const Rect picture = toPixels_.applyToRect(visible);
  picture_ = pixelRect(picture);
  boxed_ = picture_.x > 0 || picture_.y > 0 || picture_.w < outWidth_ || picture_.h < outHeight_;
  clips_.clear();
  applyClip();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // The engine's frames, not the frames drawn: frames without a change are not drawn, and a
  // label's old texts must still go after a while.
  frame_ = Director::instance().frameIndex();
}

void SdlRenderer::endFrame() {
  if (!clips_.empty()) {
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  for (Capture& c : captures_) {
    const bool ok = writeOutputPng(c.path);
    if (c.done) Director::instance().post([done = std::move(c.done), path = std::move(c.path), ok] { done(ok, path); });
  }
  captures_.clear();
  if (frame_ - lastSweep_ >= kSweepEveryFrames) {
    sweepTexts();
    lastSweep_ = frame_;
  }
  SDL_RenderFlush(renderer_);
  drawn_ = true;
}

bool SdlRenderer::takeDrawnFrame() {
  const bool drawn = drawn_;
  drawn_ = false;
  return drawn;
}

void SdlRenderer::capture(const std::string& path, Done done) { captures_.push_back({path, std::move(done)}); }

bool SdlRenderer::writeOutputPng(const std::string& path) {
  SDL_Surface* pixels = readPixels(renderer_);
  const bool ok = pixels && writePng(pixels, path);
  if (pixels) SDL_FreeSurface(pixels);
  return ok;
}

// --- Clipping -----------------------------------------------------------------------------------

void SdlRenderer::pushClip(const Rect& rect) {
  SDL_Rect clip = pixelRect(toPixels_.applyToRect(rect));
  if (!clips_.empty() || boxed_) {
    SDL_Rect both;
    clip = SDL_IntersectRect(clips_.empty() ? &picture_ : &clips_.back(), &clip, &both) ? both : SDL_Rect{0, 0, 0, 0};
  }
  clips_.push_back(clip);
  applyClip();
}

void SdlRenderer::popClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, boxed_ ? &picture_ : nullptr);
  } else if (clips_.back().w > 0 && clips_.back().h > 0) {
    SDL_RenderSetClipRect(renderer_, &clips_.back());
  }
}

bool SdlRenderer::clippedAway() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

bool SdlRenderer::insideClip(const SDL_Rect& r) const {
  const SDL_Rect clip = !clips_.empty() ? clips_.back() : boxed_ ? picture_ : SDL_Rect{0, 0, outWidth_, outHeight_};
  return r.x >= clip.x && r.y >= clip.y && r.x + r.w <= clip.x + clip.w && r.y + r.h <= clip.y + clip.h;
}

// --- Drawing ------------------------------------------------------------------------------------

void SdlRenderer::quad(SDL_Texture* texture, const Affine& p, Size size, float u0, float v0, float u1, float v1,
                       Color4B color, const SDL_Rect* source) {
  const float w = size.width, h = size.height;
  if (!(w > 0 && h > 0) || !std::isfinite(p.determinant()) || p.determinant() == 0.0f) return;
  if (keepsAxes(p)) {
    const Vec2 a = p.apply({0, 0});
    const Vec2 b = p.apply({w, h});
    // Whole pixels, by the rounded edges: SDL's software renderer cuts a fractional size down, which
    // would leave the last row or column of a picture that reaches the output's edge unpainted.
    const SDL_Rect px = pixelRect(Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
    const SDL_FRect dst{static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.w),
                        static_cast<float>(px.h)};
    if (!texture) {
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    // Pixel y runs down, so an upright image has d < 0.
    int flip = SDL_FLIP_NONE;
    if (p.a < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (p.d > 0) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (flip == SDL_FLIP_NONE && insideClip(px)) {
      // The plain copy: SDL's software renderer passes every turned or flipped copy through a
      // rotation of its own (a copy of the pixels made and freed each time), which costs more
      // than the drawing itself. It gives the same pixels, but a scaled plain copy cut by the
      // clip would sample the image a little differently: that one stays a turned copy.
      SDL_RenderCopyF(renderer_, texture, source, &dst);
    } else {
      SDL_RenderCopyExF(renderer_, texture, source, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  if (texture && turnsAQuarter(p)) {
    // A quarter turn either way keeps the picture on the pixel grid. SDL's software renderer
    // mistakes such triangles for an unturned copy, so it is drawn as a turned copy instead:
    // with a 90 degree turn (clockwise on screen) the image's right goes down and its down goes
    // left; a flip first reverses either.
    int flip = SDL_FLIP_NONE;
    if (p.b < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (p.c < 0) flip |= SDL_FLIP_VERTICAL;
    const Vec2 centre = p.apply({w * 0.5f, h * 0.5f});
    const float dw = std::fabs(p.b) * w, dh = std::fabs(p.c) * h;
    const SDL_FRect dst{centre.x - dw * 0.5f, centre.y - dh * 0.5f, dw, dh};
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyExF(renderer_, texture, source, &dst, 90.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Turned or skewed: two triangles; node y = 0 is the image's bottom row.
  const SDL_Color c{color.r, color.g, color.b, color.a};
  auto vertex = [&](float x, float y, float u, float v) {
    const Vec2 q = p.apply({x, y});
    return SDL_Vertex{{q.x, q.y}, c, {u, v}};
  };
  const SDL_Vertex vertices[4] = {vertex(0, 0, u0, v1), vertex(w, 0, u1, v1), vertex(w, h, u1, v0),
                                  vertex(0, h, u0, v0)};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6);
}

void SdlRenderer::placeholder(const Affine& p, Size size, Color4B tint) {
  quad(nullptr, p, size, 0, 0, 0, 0, multiply(kPlaceholderColor, tint), nullptr);
  const Affine centre = p * Affine{1, 0, 0, 1, size.width * 0.3f, size.height * 0.3f};
  quad(nullptr, centre, {size.width * 0.4f, size.height * 0.4f}, 0, 0, 0, 0, multiply(Color4B::white(), tint), nullptr);
}

const SdlRenderer::Image& SdlRenderer::image(const std::string& path) {
  auto it = images_.find(path);
  if (it != images_.end()) return it->second;
  Image img;
  if (SDL_Surface* surface = IMG_Load(path.c_str())) {
    img.texture = upload(renderer_, surface);
    SDL_FreeSurface(surface);
    if (img.texture) {
      SDL_QueryTexture(img.texture, nullptr, nullptr, &img.width, &img.height);
      ++stats_.imagesLoaded;
    } else {
      log("image could not be made a texture: %s (%s)", path.c_str(), SDL_GetError());
    }
  } else {
    log("image could not be decoded: %s (%s)", path.c_str(), IMG_GetError());
  }
  return images_.emplace(path, img).first->second;
}

void SdlRenderer::drawTexture(const Texture& texture, const Rect& source, const Affine& transform, Size size,
                              Color4B tint) {
  if (tint.a == 0 || clippedAway()) return;
  const Affine p = toPixels_ * transform;
  const Image* img = texture.isPlaceholder() ? nullptr : &image(texture.path());
  if (!img || !img->texture || img->width <= 0 || img->height <= 0) {
    placeholder(p, size, tint);
    return;
  }
  const auto iw = static_cast<float>(img->width), ih = static_cast<float>(img->height);
  const SDL_Rect src{static_cast<int>(std::lround(source.origin.x)), static_cast<int>(std::lround(source.origin.y)),
                     static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
  quad(img->texture, p, size, source.getMinX() / iw, source.getMinY() / ih, source.getMaxX() / iw,
       source.getMaxY() / ih, tint, &src);
}

void SdlRenderer::drawRect(const Affine& transform, Size size, Color4B color) {
  if (color.a == 0 || clippedAway()) return;
  quad(nullptr, toPixels_ * transform, size, 0, 0, 0, 0, color, nullptr);
}

// --- Labels -------------------------------------------------------------------------------------

void SdlRenderer::textKey(const std::string& text, const LabelStyle& style) {
  char numbers[192];
  std::snprintf(numbers, sizeof numbers, "|%g|%d%d%d|%08x|%08x|%d|%08x|%g,%g|%d|%g|%d|%g", style.fontSize,
                style.bold, style.outline, style.shadow, packed(style.textColor), packed(style.outlineColor),
                style.outlineWidth, packed(style.shadowColor), style.shadowOffset.x, style.shadowOffset.y,
                style.shadowBlur, style.wrapWidth, static_cast<int>(style.hAlign), pixelsPerUnit());
  key_.clear();
  key_.append(style.fontFile);
  key_.append(numbers);
  key_.push_back('|');
  key_.append(text);
}

const SdlRenderer::TextEntry* SdlRenderer::text(const std::string& text, const LabelStyle& style) {
  textKey(text, style);
  auto it = texts_.find(key_);
  if (it != texts_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  TextEntry entry;
  entry.lastFrame = frame_;
  RenderedText pixels = renderText(fonts_, text, style, pixelsPerUnit());
  if (pixels.surface) {
    entry.texture = upload(renderer_, pixels.surface);
    entry.width = pixels.surface->w;
    entry.height = pixels.surface->h;
    entry.bodyX = pixels.bodyX;
    entry.bodyY = pixels.bodyY;
    entry.bodyWidth = pixels.bodyWidth;
    entry.bodyHeight = pixels.bodyHeight;
    SDL_FreeSurface(pixels.surface);
  }
  ++stats_.textsRendered;
  const TextEntry* kept = &texts_.emplace(key_, entry).first->second;
  stats_.textsCached = texts_.size();
  return kept;
}

void SdlRenderer::sweepTexts() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastFrame > kTextKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  stats_.textsCached = texts_.size();
}

void SdlRenderer::drawText(const std::string& text, const LabelStyle& style, const Affine& transform, Size size,
                           Color4B tint) {
  if (text.empty() || tint.a == 0 || clippedAway()) return;
  const TextEntry* entry = this->text(text, style);
  if (!entry || !entry->texture) return;
  const float s = pixelsPerUnit();
  if (!(s > 0)) return;
  // The text block sits in the label's box by its alignment; the texture's margins (outline and
  // shadow) lie around the block.
  const float bodyW = static_cast<float>(entry->bodyWidth) / s;
  const float bodyH = static_cast<float>(entry->bodyHeight) / s;
  const float x = alignIn(style.hAlign, size.width - bodyW) - static_cast<float>(entry->bodyX) / s;
  const float below = static_cast<float>(entry->height - entry->bodyY - entry->bodyHeight) / s;
  const float y = alignIn(style.vAlign, size.height - bodyH) - below;
  const Affine at = transform * Affine{1, 0, 0, 1, x, y};
  const SDL_Rect src{0, 0, entry->width, entry->height};
  quad(entry->texture, toPixels_ * at, {static_cast<float>(entry->width) / s, static_cast<float>(entry->height) / s},
       0, 0, 1, 1, tint, &src);
}

}  // namespace engine::sdl
