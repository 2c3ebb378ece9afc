/*
 * Copies text byte by byte, turning control bytes into C-style escapes, four in short form and the
 * others as two hexadecimal digits.
 */
#include "platform/base/printable.h"

#include <cstdio>

namespace kuc {

std::string Printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, 0xE9 would compare as negative and be escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte != 127) {
      shown += c;
      continue;
    }
    switch (c) {
      case '\0': shown += "\\0"; break;
      case '\t': shown += "\\t"; break;
      case '\n': shown += "\\n"; break;
      case '\r': shown += "\\r"; break;
      default: {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02X", byte);
        shown += escape;
      }
    }
  }
  return shown;
}

}  // namespace kuc
