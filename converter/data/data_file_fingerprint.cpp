/*
 * Digests a data file with FNV-1a so that a replaced file can be recognised: the size goes in
 * first, then the content in 64 KB chunks up to the largest length a reader can reach.
 */
#include "data/data_file_fingerprint.h"

#include <algorithm>
#include <array>

#include "data/data_file.h"
#include "files/read_only_file.h"

namespace kuc::data {
namespace {

// 24 + 255 x (101 + 255 x 112) = 7,308,579 bytes.
constexpr std::uint64_t kLongestUsable =
    kHeaderSize + std::uint64_t{255} * (kCategoryRecordSize + std::uint64_t{255} * kUnitRecordSize);

// FNV-1a, 64 bits.
constexpr std::uint64_t kFnvBasis = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

void Mix(std::uint64_t& digest, std::byte b) {
  digest ^= static_cast<std::uint64_t>(b);
  digest *= kFnvPrime;
}

}  // namespace

std::uint64_t DataFileFingerprint(const files::ByteSource& file) {
  std::uint64_t digest = kFnvBasis;
  const std::uint64_t size = file.Size();
  // Low byte first. Files that differ in length beyond the limit still start from different
  // digests.
  for (int shift = 0; shift < 64; shift += 8) Mix(digest, static_cast<std::byte>((size >> shift) & 0xFF));
  std::array<std::byte, 65536> chunk{};
  const std::uint64_t end = std::min(size, kLongestUsable);
  for (std::uint64_t at = 0; at < end;) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), end - at));
    const std::size_t got = file.ReadAt(at, std::span(chunk.data(), want));
    for (std::size_t i = 0; i < got; ++i) Mix(digest, chunk[i]);
    // A short read ends the loop, which would otherwise never finish once ReadAt returns 0.
    if (got < want) break;
    at += got;
  }
  return digest;
}

std::optional<std::uint64_t> DataFileFingerprint(const std::string& path) {
  Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(path);
  if (!file) return std::nullopt;
  return DataFileFingerprint(*file);
}

}  // namespace kuc::data
