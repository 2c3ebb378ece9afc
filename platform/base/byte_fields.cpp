/*
 * Reads and writes text in fixed-width fields whose first byte holds the length; width must be at
 * least 1.
 */
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstring>

namespace kuc::fields {

std::string_view LengthPrefixedView(Bytes bytes, std::size_t at, std::size_t width) {
  // A length byte of 200 in a 16-byte field gives 15 characters.
  const std::size_t length = std::min<std::size_t>(Byte(bytes, at), width - 1);
  return std::string_view(reinterpret_cast<const char*>(bytes.data() + at + 1), length);
}

std::string LengthPrefixed(Bytes bytes, std::size_t at, std::size_t width) {
  return std::string(LengthPrefixedView(bytes, at, width));
}

bool PutLengthPrefixed(MutableBytes bytes, std::size_t at, std::size_t width, std::string_view text) {
  if (text.size() > width - 1) return false;
  // Clears the whole field, so no tail of a longer old text remains.
  std::memset(bytes.data() + at, 0, width);
  bytes[at] = static_cast<std::byte>(text.size());
  std::memcpy(bytes.data() + at + 1, text.data(), text.size());
  return true;
}

}  // namespace kuc::fields
