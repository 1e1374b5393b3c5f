#pragma once

// Text that goes into a link or a form body as data: letters, digits and "-._~" stay as they
// are, and so do the characters in `keep`; everything else becomes %XX, so it cannot end the
// part it stands in.

#include <string>

namespace platform {

std::string percentEncode(const std::string& text, const char* keep = "");

}  // namespace platform
