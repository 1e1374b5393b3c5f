// PNG encoding of 8-bit RGBA pixels with libpng, into memory: the caller writes the bytes out, so
// every file the generator makes goes through one checked write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

// Encodes `rgba` (straight alpha, 4 bytes a pixel, rows top to bottom) with libpng's default
// compression and filters. On failure returns false with libpng's reason in `error`.
bool encodePng(int width, int height, const std::vector<std::uint8_t>& rgba, std::string& png, std::string& error);

}  // namespace resgen
