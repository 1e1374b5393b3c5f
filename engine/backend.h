#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/label_style.h"

namespace engine {

class Texture;

// What the draw traversal asks of a backend. Coordinates are design units with y up; every quad
// is the rectangle (0, 0)-(size) of its node mapped by `transform` (node space to design space).
// Colours arrive already multiplied down the tree (tint and opacity cascade to children).
class Renderer {
 public:
  virtual ~Renderer() = default;
  // `visible` is the visible design area (origin and size); `clear` the backdrop colour.
  virtual void beginFrame(const Rect& visible) = 0;
  virtual void endFrame() = 0;
  // A textured quad; `source` is the part of the image in image pixels, origin top-left. A
  // placeholder texture is drawn as a plainly visible box.
  virtual void drawTexture(const Texture& texture, const Rect& source, const Affine& transform, Size size,
                           Color4B tint) = 0;
  virtual void drawRect(const Affine& transform, Size size, Color4B color) = 0;
  // A text label laid out inside the box (0, 0)-(size) by its style.
  virtual void drawText(const std::string& text, const LabelStyle& style, const Affine& transform, Size size,
                        Color4B tint) = 0;
  // Clip rectangles nest; the rectangle is in design space.
  virtual void pushClip(const Rect& rect) = 0;
  virtual void popClip() = 0;
};

// Width and height of an image file, or nothing when it cannot be read.
class ImageSizeSource {
 public:
  virtual ~ImageSizeSource() = default;
  virtual std::optional<Size> imageSize(const std::string& path) = 0;
};

// The size a label's text takes up (before its wrap box is applied).
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Lays the text out; a positive wrap width breaks lines at spaces to fit it.
  virtual Size measure(const std::string& text, const LabelStyle& style) = 0;
};

// Writes the current frame to a PNG file. `done(ok, path)` must be called later, never from inside
// capture() itself (the usual way: Director::post).
class ScreenCapturer {
 public:
  using Done = std::function<void(bool ok, const std::string& path)>;
  virtual ~ScreenCapturer() = default;
  virtual void capture(const std::string& path, Done done) = 0;
};

// The backend's parts in use; any of them may be missing (nothing is drawn, images read as
// missing, text is measured by the built-in approximation, a capture fails).
struct Backend {
  Renderer* renderer = nullptr;
  ImageSizeSource* images = nullptr;
  TextMeasurer* text = nullptr;
  ScreenCapturer* capturer = nullptr;
};

Backend& backend();
void setBackend(const Backend& parts);

// Deterministic text metrics: every code point is 0.55 em wide, a line is 1.25 em high, and
// lines break at spaces to fit a positive wrap width.
Size approximateTextSize(const std::string& text, const LabelStyle& style);

// Captures the screen into `fileName` inside the writable folder; `done(ok, path)` is called later
// on the engine's thread.
void captureScreen(const std::string& fileName, ScreenCapturer::Done done);

}  // namespace engine
