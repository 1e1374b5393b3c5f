#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/backend.h"

namespace engine::sdl {

// Image sizes, read once per file: from a PNG's header without decoding it, and by decoding any
// other format SDL_image reads.
class SdlImageSizeSource : public ImageSizeSource {
 public:
  std::optional<Size> imageSize(const std::string& path) override;

 private:
  std::unordered_map<std::string, std::optional<Size>> sizes_;
};

}  // namespace engine::sdl
