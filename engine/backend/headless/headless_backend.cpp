/*
 * Backend parts for running without a screen: drawing is counted, image sizes come from PNG
 * headers, and a capture writes a blank picture. The backend object owns the parts and installs
 * their addresses when built; its destructor installs an empty set before the members go away, so
 * the engine is not left with dangling pointers.
 */
#include "engine/backend/headless/headless_backend.h"

#include <cmath>

#include "engine/backend/headless/png_file.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/texture.h"

namespace engine::headless {

void CountingRenderer::beginFrame(const Rect&) {
  // clipDepth_ is not reset with the frame's counts, so a push without its pop still shows in
  // later frames.
  last_ = Counts{};
  ++last_.frames;
  ++total_.frames;
}

void CountingRenderer::drawTexture(const Texture& texture, const Rect&, const Affine&, Size, Color4B) {
  ++last_.textures;
  ++total_.textures;
  if (texture.isPlaceholder()) {
    ++last_.placeholders;
    ++total_.placeholders;
  }
}

void CountingRenderer::drawRect(const Affine&, Size, Color4B) {
  ++last_.rects;
  ++total_.rects;
}

void CountingRenderer::drawText(const std::string&, const LabelStyle&, const Affine&, Size, Color4B) {
  ++last_.texts;
  ++total_.texts;
}

void CountingRenderer::pushClip(const Rect&) {
  ++clipDepth_;
  ++last_.clips;
  ++total_.clips;
}

void CountingRenderer::popClip() { --clipDepth_; }

std::optional<Size> PngSizeSource::imageSize(const std::string& path) {
  auto it = cache_.find(path);
  if (it != cache_.end()) return it->second;
  std::optional<Size> size = readPngSizeFromFile(path);
  // Failures are stored too, so a file that appears after the first request still reads as
  // missing.
  cache_.emplace(path, size);
  return size;
}

void FlatCapturer::capture(const std::string& path, Done done) {
  Size frame = Director::instance().getView().getFrameSize();
  // At least one pixel each way, since a PNG cannot have a zero side.
  auto w = static_cast<uint32_t>(std::max(1.0f, std::round(frame.width)));
  auto h = static_cast<uint32_t>(std::max(1.0f, std::round(frame.height)));
  bool ok = FileUtils::writeFileAtomic(path, encodeFlatPng(w, h, 0));
  if (done) Director::instance().post([done = std::move(done), ok, path] { done(ok, path); });
}

HeadlessBackend::HeadlessBackend() { setBackend(Backend{&renderer_, &images_, &text_, &capturer_}); }

HeadlessBackend::~HeadlessBackend() { setBackend(Backend{}); }

}  // namespace engine::headless
