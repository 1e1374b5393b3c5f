#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend.h"
#include "engine/backend/sdl/sdl_frame_ops.h"
#include "engine/backend/sdl/sdl_stretch_cache.h"
#include "engine/backend/sdl/sdl_text.h"

namespace engine::sdl {

// Draws the engine's frames through an SDL renderer: a window's (hardware or software) or a
// software renderer on a surface. The visible design area fills the renderer's output, y up; an
// output of another shape shows it scaled to fit and centred between plain bars. Images load on
// first use and stay cached by file; a label's pixels are rendered once per text and style and
// reused while it keeps being drawn. Also takes the engine's screen captures: a capture asked
// for during a frame writes that frame when it ends.
//
// A frame's calls are gathered first and made when it ends. A software renderer keeps its output
// from frame to frame (a window's surface or its own), so there only the pixels whose calls
// changed since the last frame are painted again, the rest of the output standing as it is; the
// picture is the one painting it whole gives, pixel for pixel (scaled images are copied from
// copies scaled whole, see StretchCache). Other renderers paint the whole output every frame.
class SdlRenderer : public Renderer, public ScreenCapturer {
 public:
  struct Stats {
    size_t imagesLoaded = 0;  // image files decoded into textures
    size_t textsRendered = 0;  // label pixels rendered
    size_t textsCached = 0;  // label textures kept now
  };
  // A placeholder (missing image) shows as this colour with a white centre.
  static constexpr Color4B kPlaceholderColor{255, 0, 255, 255};
  // A label texture not drawn for this many of the engine's frames is dropped (at the next frame
  // drawn).
  static constexpr uint64_t kTextKeepFrames = 300;

  SdlRenderer(SDL_Renderer* renderer, FontCache& fonts);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void beginFrame(const Rect& visible) override;
  void endFrame() override;
  void drawTexture(const Texture& texture, const Rect& source, const Affine& transform, Size size,
                   Color4B tint) override;
  void drawRect(const Affine& transform, Size size, Color4B color) override;
  void drawText(const std::string& text, const LabelStyle& style, const Affine& transform, Size size,
                Color4B tint) override;
  void pushClip(const Rect& rect) override;
  void popClip() override;

  void capture(const std::string& path, Done done) override;

  // Whether a frame was drawn since the last call (the window presents only then).
  bool takeDrawnFrame();
  // The output pixels painted since the last call (all of them when the output is not kept from
  // frame to frame): what the window must show anew.
  SDL_Rect takeChangedArea();
  // Whether the output keeps its pixels from frame to frame (a software renderer).
  bool keepsOutput() const { return retained_; }
  // The next frame is painted whole (the window's picture was lost, or is shown again).
  void invalidate() { whole_ = true; }
  // Paints every frame whole (to compare against).
  void setPaintWhole(bool whole) { drawWhole_ = whole; }
  // Writes what the output holds now as a PNG (offscreen: the last frame drawn).
  bool writeOutputPng(const std::string& path);
  // Output pixels per design unit in the frame being drawn.
  float pixelsPerUnit() const { return toPixels_.a; }
  const Stats& stats() const { return stats_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  struct Image {
    SDL_Texture* texture = nullptr;  // null: the file could not be decoded (logged once)
    int width = 0, height = 0;
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int bodyX = 0, bodyY = 0, bodyWidth = 0, bodyHeight = 0;
    uint64_t lastFrame = 0;
  };
  struct Capture {
    std::string path;
    Done done;
  };

  const Image& image(const std::string& path);
  const TextEntry* text(const std::string& text, const LabelStyle& style);
  void textKey(const std::string& text, const LabelStyle& style);
  void sweepTexts();
  // The rectangle (0, 0)-(size) through `pixels` (node space to output pixels), filled with the
  // texture's part (u0, v0)-(u1, v1) (v0 the top) or with the colour when there is no texture.
  void quad(SDL_Texture* texture, const Affine& pixels, Size size, float u0, float v0, float u1, float v1,
            Color4B color, const SDL_Rect* source);
  void placeholder(const Affine& pixels, Size size, Color4B tint);
  // Adds the call to the frame, clipped by the clip in force; `touches` is every output pixel it
  // can change.
  void add(DrawOp& op, const SDL_Rect& touches);
  // Paints the frame's calls inside `damage` over what the output holds.
  void paint(const SDL_Rect& damage);
  void replay(const DrawOp& op, const SDL_Rect& damage);
  bool scaled(const DrawOp& op) const;
  // Inside a clip that leaves nothing visible.
  bool clippedAway() const;

  SDL_Renderer* renderer_;
  FontCache& fonts_;
  Affine toPixels_;  // design space to output pixels (y down)
  int outWidth_ = 0, outHeight_ = 0;
  uint64_t frame_ = 0;
  uint64_t lastSweep_ = 0;
  bool drawn_ = false;
  bool retained_ = false;   // the output keeps its pixels: only what changed is painted
  bool whole_ = true;       // the next frame is painted whole
  bool drawWhole_ = false;  // every frame is
  SDL_Rect unpresented_{};
  FrameOps ops_;
  StretchCache stretched_;
  SDL_Rect picture_{};  // the visible area in output pixels
  bool boxed_ = false;  // the picture leaves bars: drawing is clipped to it
  std::vector<SDL_Rect> clips_;
  std::unordered_map<std::string, Image> images_;
  std::unordered_map<std::string, TextEntry> texts_;
  std::string key_;  // reused so that looking a label up allocates nothing
  std::vector<Capture> captures_;
  Stats stats_;
};

}  // namespace engine::sdl
