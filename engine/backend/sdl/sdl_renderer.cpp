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
  // The tolerance grows with the matrix, so large and tiny scales are judged alike: a scale of 2
  // on both axes sums to 4 and allows 0.00004 of skew.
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

// The room is negative when the block is larger than its box: centred with room -10 it starts at
// -5 and sticks out equally on both sides.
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
  // Edges are rounded, not sizes, so neighbours that share an edge leave no gap or overlap: 0.4 to
  // 10.6 covers pixels 0 to 11, and a rectangle starting at 10.6 starts at pixel 11.
  const int x0 = static_cast<int>(std::lround(r.getMinX()));
  const int y0 = static_cast<int>(std::lround(r.getMinY()));
  const int x1 = static_cast<int>(std::lround(r.getMaxX()));
  const int y1 = static_cast<int>(std::lround(r.getMaxY()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Every pixel a shape between these output coordinates can touch, with a pixel to spare.
SDL_Rect outerPixels(float x0, float y0, float x1, float y1) {
  const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  const int right = static_cast<int>(std::ceil(x1)) + 1, bottom = static_cast<int>(std::ceil(y1)) + 1;
  return {left, top, right - left, bottom - top};
}

// Red ends up in the highest byte, so {255, 128, 0, 255} prints as ff8000ff in the label key.
uint32_t packed(Color4B c) {
  return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | uint32_t{c.a};
}

// The surface stays the caller's to free, whether or not a texture could be made.
SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontCache& fonts)
    : renderer_(renderer), fonts_(fonts), stretched_(renderer) {
  SDL_RendererInfo info{};
  retained_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Textures must be destroyed while their SDL_Renderer still exists; SdlBackend's destructor keeps
// that order.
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
  const int oldWidth = outWidth_, oldHeight = outHeight_;
  const SDL_Rect oldPicture = picture_;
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
  // A new output (a window resized) or a picture placed anew holds nothing of the last frame.
  if (outWidth_ != oldWidth || outHeight_ != oldHeight || !SDL_RectEquals(&picture_, &oldPicture)) whole_ = true;
  ops_.begin();
  // The engine's frames, not the frames drawn: frames without a change are not drawn, and a
  // label's old texts must still go after a while.
  frame_ = Director::instance().frameIndex();
}

void SdlRenderer::endFrame() {
  clips_.clear();
  const SDL_Rect output{0, 0, outWidth_, outHeight_};
  SDL_Rect damage = output;
  if (retained_ && !whole_ && !drawWhole_) {
    SDL_Rect changed = ops_.damage();
    damage = SDL_IntersectRect(&changed, &output, &changed) ? changed : SDL_Rect{};
  }
  whole_ = false;
  if (!isEmpty(damage)) paint(damage);
  if (retained_) stretched_.dropUnkept();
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
  unpresented_ = unite(unpresented_, damage);
  drawn_ = true;
}

void SdlRenderer::paint(const SDL_Rect& damage) {
  // Scaled copies are made first: making one draws into it.
  if (retained_) {
    for (const DrawOp& op : ops_.current()) {
      if (op.kind == DrawOp::Kind::Copy && scaled(op) && SDL_HasIntersection(&op.bounds, &damage)) {
        stretched_.get(op.texture, op.source, static_cast<int>(op.dst.w), static_cast<int>(op.dst.h));
      }
    }
  }
  // The part painted anew starts black, as a cleared output does.
  SDL_RenderSetClipRect(renderer_, &damage);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (retained_) {
    SDL_RenderFillRect(renderer_, &damage);
  } else {
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawOp& op : ops_.current()) {
    if (SDL_HasIntersection(&op.bounds, &damage)) replay(op, damage);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderer::scaled(const DrawOp& op) const {
  return static_cast<int>(op.dst.w) != op.source.w || static_cast<int>(op.dst.h) != op.source.h;
}

void SdlRenderer::replay(const DrawOp& op, const SDL_Rect& damage) {
  SDL_Rect clip = damage;
  if (op.clipped && !SDL_IntersectRect(&op.clip, &damage, &clip)) return;
  SDL_RenderSetClipRect(renderer_, &clip);
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  const Color4B& c = op.color;
  switch (op.kind) {
    case DrawOp::Kind::Fill:
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &op.dst);
      return;
    case DrawOp::Kind::Copy: {
      SDL_Texture* texture = op.texture;
      SDL_Rect source = op.source;
      if (retained_ && scaled(op)) {
        const int w = static_cast<int>(op.dst.w), h = static_cast<int>(op.dst.h);
        if (SDL_Texture* copy = stretched_.get(op.texture, op.source, w, h)) {
          texture = copy;
          source = {0, 0, w, h};
        }
      }
      SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(texture, c.a);
      SDL_RenderCopyF(renderer_, texture, &source, &op.dst);
      return;
    }
    case DrawOp::Kind::CopyEx:
      SDL_SetTextureColorMod(op.texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(op.texture, c.a);
      SDL_RenderCopyExF(renderer_, op.texture, &op.source, &op.dst, op.angle, nullptr,
                        static_cast<SDL_RendererFlip>(op.flip));
      return;
    case DrawOp::Kind::Geometry:
      if (op.texture) {
        SDL_SetTextureColorMod(op.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(op.texture, 255);
      }
      SDL_RenderGeometry(renderer_, op.texture, op.vertices, 4, kIndices, 6);
      return;
  }
}

// Reading clears the flag, so one frame is presented once, and renderFramesToPng can discard an
// earlier frame before it starts.
bool SdlRenderer::takeDrawnFrame() {
  const bool drawn = drawn_;
  drawn_ = false;
  return drawn;
}

SDL_Rect SdlRenderer::takeChangedArea() {
  const SDL_Rect changed = unpresented_;
  unpresented_ = SDL_Rect{};
  return changed;
}

// Only queues the request; the pixels are read at the next endFrame, so the capture holds a
// complete frame.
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
}

void SdlRenderer::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

bool SdlRenderer::clippedAway() const { return !clips_.empty() && isEmpty(clips_.back()); }

// --- Drawing ------------------------------------------------------------------------------------

void SdlRenderer::add(DrawOp& op, const SDL_Rect& touches) {
  // The clip in force: the innermost one pushed, else the picture between the bars.
  if (!clips_.empty() || boxed_) {
    op.clipped = true;
    op.clip = clips_.empty() ? picture_ : clips_.back();
  }
  const SDL_Rect output{0, 0, outWidth_, outHeight_};
  SDL_Rect bounds;
  if (!SDL_IntersectRect(&touches, op.clipped ? &op.clip : &output, &bounds)) return;  // nothing shows
  if (op.texture && op.kind != DrawOp::Kind::Geometry && isEmpty(op.source)) return;  // SDL copies nothing
  op.bounds = bounds;
  if (retained_ && op.kind == DrawOp::Kind::Copy && scaled(op)) {
    stretched_.keep(op.texture, op.source, static_cast<int>(op.dst.w), static_cast<int>(op.dst.h));
  }
  ops_.add(op);
}

void SdlRenderer::quad(SDL_Texture* texture, const Affine& p, Size size, float u0, float v0, float u1, float v1,
                       Color4B color, const SDL_Rect* source) {
  const float w = size.width, h = size.height;
  if (!(w > 0 && h > 0) || !std::isfinite(p.determinant()) || p.determinant() == 0.0f) return;
  DrawOp op;
  op.texture = texture;
  op.color = color;
  if (source) op.source = *source;
  if (keepsAxes(p)) {
    const Vec2 a = p.apply({0, 0});
    const Vec2 b = p.apply({w, h});
    // Whole pixels, by the rounded edges: SDL's software renderer cuts a fractional size down, which
    // would leave the last row or column of a picture that reaches the output's edge unpainted.
    const SDL_Rect px = pixelRect(Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
    op.dst = SDL_FRect{static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.w),
                       static_cast<float>(px.h)};
    if (!texture) {
      op.kind = DrawOp::Kind::Fill;
      add(op, px);
      return;
    }
    // Pixel y runs down, so an upright image has d < 0.
    if (p.a < 0) op.flip |= SDL_FLIP_HORIZONTAL;
    if (p.d > 0) op.flip |= SDL_FLIP_VERTICAL;
    // A plain copy where nothing is flipped: SDL's software renderer passes every turned or
    // flipped copy through a rotation of its own (a copy of the pixels made and freed each
    // time), which costs more than the drawing itself.
    op.kind = op.flip == SDL_FLIP_NONE ? DrawOp::Kind::Copy : DrawOp::Kind::CopyEx;
    add(op, px);
    return;
  }
  if (texture && turnsAQuarter(p)) {
    // A quarter turn either way keeps the picture on the pixel grid. SDL's software renderer
    // mistakes such triangles for an unturned copy, so it is drawn as a turned copy instead:
    // with a 90 degree turn (clockwise on screen) the image's right goes down and its down goes
    // left; a flip first reverses either.
    if (p.b < 0) op.flip |= SDL_FLIP_HORIZONTAL;
    if (p.c < 0) op.flip |= SDL_FLIP_VERTICAL;
    const Vec2 centre = p.apply({w * 0.5f, h * 0.5f});
    const float dw = std::fabs(p.b) * w, dh = std::fabs(p.c) * h;
    op.kind = DrawOp::Kind::CopyEx;
    op.angle = 90.0;
    op.dst = SDL_FRect{centre.x - dw * 0.5f, centre.y - dh * 0.5f, dw, dh};
    add(op, outerPixels(op.dst.x, op.dst.y, op.dst.x + op.dst.w, op.dst.y + op.dst.h));
    return;
  }
  // Turned or skewed: two triangles; node y = 0 is the image's bottom row.
  const SDL_Color c{color.r, color.g, color.b, color.a};
  auto vertex = [&](float x, float y, float u, float v) {
    const Vec2 q = p.apply({x, y});
    return SDL_Vertex{{q.x, q.y}, c, {u, v}};
  };
  op.kind = DrawOp::Kind::Geometry;
  op.vertices[0] = vertex(0, 0, u0, v1);
  op.vertices[1] = vertex(w, 0, u1, v1);
  op.vertices[2] = vertex(w, h, u1, v0);
  op.vertices[3] = vertex(0, h, u0, v0);
  float x0 = op.vertices[0].position.x, x1 = x0, y0 = op.vertices[0].position.y, y1 = y0;
  for (const SDL_Vertex& v : op.vertices) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  add(op, outerPixels(x0, y0, x1, y1));
}

void SdlRenderer::placeholder(const Affine& p, Size size, Color4B tint) {
  quad(nullptr, p, size, 0, 0, 0, 0, multiply(kPlaceholderColor, tint), nullptr);
  // The inner block starts 30% in and spans 40%, leaving an equal 30% beyond it: in a 100 x 50
  // node it is 40 x 20 at (30, 15).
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
  // A failed load is kept with a null texture, so it is logged once and later draws go straight to
  // the placeholder.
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
  // The copy paths take this source rectangle in whole pixels, while the triangles take fractions
  // of the image: x 64 to 96 of a 256 pixel wide image is u 0.25 to 0.375.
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
  // What changes the rendered pixels has to be in the key. The scale is there, so a resized window
  // renders its labels anew; vAlign and the tint are left out because drawText applies them to the
  // finished texture.
  std::snprintf(numbers, sizeof numbers, "|%g|%d%d%d|%08x|%08x|%d|%08x|%g,%g|%d|%g|%d|%g", style.fontSize,
                style.bold, style.outline, style.shadow, packed(style.textColor), packed(style.outlineColor),
                style.outlineWidth, packed(style.shadowColor), style.shadowOffset.x, style.shadowOffset.y,
                style.shadowBlur, style.wrapWidth, static_cast<int>(style.hAlign), pixelsPerUnit());
  key_.clear();
  key_.append(style.fontFile);
  key_.append(numbers);
  key_.push_back('|');
  // The text comes last, so a '|' inside it cannot be taken for a separator before another field.
  key_.append(text);
}

const SdlRenderer::TextEntry* SdlRenderer::text(const std::string& text, const LabelStyle& style) {
  textKey(text, style);
  auto it = texts_.find(key_);
  if (it != texts_.end()) {
    // Marks the label as in use, which keeps sweepTexts from dropping it.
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
  // Text that gave no surface is cached as well, with a null texture that drawText skips, so it is
  // not rendered again on each draw.
  const TextEntry* kept = &texts_.emplace(key_, entry).first->second;
  stats_.textsCached = texts_.size();
  return kept;
}

void SdlRenderer::sweepTexts() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    // Sweeps come only every kSweepEveryFrames frames, so an unused label can outlive
    // kTextKeepFrames by up to one sweep interval.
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
  // The sizes below are divided by this scale, so zero or NaN must stop here.
  if (!(s > 0)) return;
  // The text block sits in the label's box by its alignment; the texture's margins (outline and
  // shadow) lie around the block.
  const float bodyW = static_cast<float>(entry->bodyWidth) / s;
  const float bodyH = static_cast<float>(entry->bodyHeight) / s;
  // Moving left by the margin puts the body, not the texture's edge, at the aligned place. At
  // scale 2, a 200 pixel body centred in a 300 unit box has room 200 and starts at 100; with bodyX
  // 4 the texture starts at 98.
  const float x = alignIn(style.hAlign, size.width - bodyW) - static_cast<float>(entry->bodyX) / s;
  // bodyY counts down from the texture's top but the node's y runs up, so the margin under the
  // body is needed: height 60, bodyY 4 and bodyHeight 50 leave 6 pixels, or 3 units at scale 2.
  const float below = static_cast<float>(entry->height - entry->bodyY - entry->bodyHeight) / s;
  const float y = alignIn(style.vAlign, size.height - bodyH) - below;
  const Affine at = transform * Affine{1, 0, 0, 1, x, y};
  const SDL_Rect src{0, 0, entry->width, entry->height};
  quad(entry->texture, toPixels_ * at, {static_cast<float>(entry->width) / s, static_cast<float>(entry->height) / s},
       0, 0, 1, 1, tint, &src);
}

}  // namespace engine::sdl
