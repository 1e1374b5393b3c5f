#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace engine::headless {

// Width and height from a PNG file's signature and IHDR chunk; nothing when it is not a PNG.
std::optional<Size> readPngSize(std::string_view bytes);
std::optional<Size> readPngSizeFromFile(const std::string& path);

// A complete PNG of one flat grey level (8-bit greyscale, stored deflate blocks).
std::string encodeFlatPng(uint32_t width, uint32_t height, uint8_t grey);

}  // namespace engine::headless
