// The fields of binary files (a program's data files, bitmaps' headers):
// little-endian numbers and length-prefixed texts in fixed-width fields. Shared by every reader and
// writer so that all of them speak the same layout.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kuc::fields {

using Bytes = std::span<const std::byte>;
using MutableBytes = std::span<std::byte>;

template <class Unsigned>
Unsigned LittleEndian(Bytes bytes, std::size_t at) {
  Unsigned value = 0;
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    value |= static_cast<Unsigned>(std::to_integer<unsigned>(bytes[at + i])) << (8 * i);
  }
  return value;
}

template <class Unsigned>
void PutLittleEndian(MutableBytes bytes, std::size_t at, Unsigned value) {
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    bytes[at + i] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
  }
}

inline std::uint8_t Byte(Bytes bytes, std::size_t at) { return std::to_integer<std::uint8_t>(bytes[at]); }
inline std::uint16_t Uint16(Bytes bytes, std::size_t at) { return LittleEndian<std::uint16_t>(bytes, at); }
inline std::uint32_t Uint32(Bytes bytes, std::size_t at) { return LittleEndian<std::uint32_t>(bytes, at); }
inline double Double(Bytes bytes, std::size_t at) {
  return std::bit_cast<double>(LittleEndian<std::uint64_t>(bytes, at));
}
inline float Float(Bytes bytes, std::size_t at) { return std::bit_cast<float>(LittleEndian<std::uint32_t>(bytes, at)); }
inline std::int16_t Int16(Bytes bytes, std::size_t at) {
  return std::bit_cast<std::int16_t>(LittleEndian<std::uint16_t>(bytes, at));
}
inline std::int32_t Int32(Bytes bytes, std::size_t at) {
  return std::bit_cast<std::int32_t>(LittleEndian<std::uint32_t>(bytes, at));
}

// The text of a length-prefixed field of the given width. A length byte larger than the field allows
// (width less one) is taken as that largest length, so a damaged field never reads past its end.
std::string LengthPrefixed(Bytes bytes, std::size_t at, std::size_t width);
std::string_view LengthPrefixedView(Bytes bytes, std::size_t at, std::size_t width);

// Writes text into a zero-filled field; false when it does not fit (more than width less one bytes).
bool PutLengthPrefixed(MutableBytes bytes, std::size_t at, std::size_t width, std::string_view text);

}  // namespace kuc::fields
