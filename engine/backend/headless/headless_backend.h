#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/backend.h"

namespace engine::headless {

// Draws nothing and counts what it was asked to draw.
class CountingRenderer : public Renderer {
 public:
  struct Counts {
    size_t frames = 0;
    size_t textures = 0;
    size_t placeholders = 0;
    size_t rects = 0;
    size_t texts = 0;
    size_t clips = 0;
  };
  void beginFrame(const Rect& visible) override;
  void endFrame() override {}
  void drawTexture(const Texture& texture, const Rect& source, const Affine& transform, Size size,
                   Color4B tint) override;
  void drawRect(const Affine& transform, Size size, Color4B color) override;
  void drawText(const std::string& text, const LabelStyle& style, const Affine& transform, Size size,
                Color4B tint) override;
  void pushClip(const Rect& rect) override;
  void popClip() override;

  // What the last frame drew, and the totals since the start.
  const Counts& lastFrame() const { return last_; }
  const Counts& total() const { return total_; }
  int clipDepth() const { return clipDepth_; }

 private:
  Counts last_, total_;
  int clipDepth_ = 0;
};

// Image sizes from the PNG headers, read once per file.
class PngSizeSource : public ImageSizeSource {
 public:
  std::optional<Size> imageSize(const std::string& path) override;

 private:
  std::unordered_map<std::string, std::optional<Size>> cache_;
};

class ApproximateTextMeasurer : public TextMeasurer {
 public:
  Size measure(const std::string& text, const LabelStyle& style) override { return approximateTextSize(text, style); }
};

// Writes a flat black PNG of the window's size and reports through the post queue.
class FlatCapturer : public ScreenCapturer {
 public:
  void capture(const std::string& path, Done done) override;
};

// All of it, installed as the engine's backend while the object lives.
class HeadlessBackend {
 public:
  HeadlessBackend();
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  CountingRenderer& renderer() { return renderer_; }

 private:
  CountingRenderer renderer_;
  PngSizeSource images_;
  ApproximateTextMeasurer text_;
  FlatCapturer capturer_;
};

}  // namespace engine::headless
