/*
 * Reads a BMP header's fields at fixed offsets, checking before each read that the bytes reach
 * that far. BmpSize gives a positive width and height, which HoldsItsRows then needs as its size
 * to work out where the last pixel row ends.
 */
#include "platform/base/bmp_header.h"

#include <climits>

#include "platform/base/byte_fields.h"

namespace kuc::bmp {
namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;

}  // namespace

std::optional<PictureSize> BmpSize(std::span<const std::byte> head) {
  if (head.size() < kFileHeader + 4 || head[0] != std::byte{'B'} || head[1] != std::byte{'M'}) return std::nullopt;
  const std::uint32_t infoSize = fields::Uint32(head, kFileHeader);
  if (infoSize == kCoreHeader) {
    if (head.size() < kFileHeader + 8) return std::nullopt;
    const PictureSize size{fields::Uint16(head, kFileHeader + 4), fields::Uint16(head, kFileHeader + 6)};
    if (size.width == 0 || size.height == 0) return std::nullopt;
    return size;
  }
  if (infoSize < 16 || head.size() < kFileHeader + 12) return std::nullopt;
  const std::int32_t width = fields::Int32(head, kFileHeader + 4);
  const std::int32_t height = fields::Int32(head, kFileHeader + 8);
  // INT32_MIN is refused because negating it below would overflow.
  if (width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
  return PictureSize{width, height < 0 ? -height : height};
}

bool HoldsItsRows(std::span<const std::byte> head, std::uint64_t length, PictureSize size) {
  if (head.size() < kFileHeader + 4) return false;
  const std::uint32_t infoSize = fields::Uint32(head, kFileHeader);
  // The bit count stands at byte 24 after the 12-byte header and at byte 28 after the longer ones.
  const std::size_t bitsAt = kFileHeader + (infoSize == kCoreHeader ? 10 : 14);
  const std::size_t compressionAt = kFileHeader + 16;
  if (head.size() < bitsAt + 2) return false;
  const std::uint32_t bits = fields::Uint16(head, bitsAt);
  const bool hasCompression = infoSize >= 20 && head.size() >= compressionAt + 4;
  const std::uint32_t compression = hasCompression ? fields::Uint32(head, compressionAt) : kUncompressed;
  if (compression != kUncompressed && compression != kBitFields) return true;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return true;
  // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, rounded up to 96, so 12 bytes.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(size.width) * bits + 31) / 32 * 4;
  const std::uint64_t pixelsAt = fields::Uint32(head, 10);
  // Even the largest int width and height at 32 bits, plus the offset, fit in 64 bits.
  return pixelsAt + rowBytes * static_cast<std::uint64_t>(size.height) <= length;
}

}  // namespace kuc::bmp
