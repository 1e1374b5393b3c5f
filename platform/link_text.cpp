/*
 * Escapes text byte by byte, so a character of several UTF-8 bytes becomes several %XX groups.
 */
#include "platform/link_text.h"

#include <cstring>

namespace platform {

std::string percentEncode(const std::string& text, const char* keep) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // strchr also finds the string's terminator, so without the zero test a NUL byte would pass
    // unescaped.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || (c != 0 && std::strchr(keep, c))) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace platform
