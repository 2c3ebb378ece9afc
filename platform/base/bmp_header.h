// What a BMP file's header says about its picture, read without decoding it: its width and height, and
// whether an uncompressed picture's pixel rows all lie within the bytes given. Qt's decoder paints the
// rows that a cut body lacks in black instead of failing, so every reader of skin pictures checks the
// rows first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kuc::bmp {

// Bytes enough for every header kind, up to its compression field.
inline constexpr std::size_t kHeadBytes = 14 + 20;

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The width and height a BMP file's header gives (the old 12-byte header too; a top-down bitmap's
// negative height counts as its height); nothing for bytes that do not begin a BMP file.
std::optional<PictureSize> BmpSize(std::span<const std::byte> head);

// Whether the rows of an uncompressed picture of that size, as its header places them, lie within a file
// of length bytes. A compressed picture (or one of a bit count no decoder takes) is left to the decoder.
bool HoldsItsRows(std::span<const std::byte> head, std::uint64_t length, PictureSize size);

}  // namespace kuc::bmp
