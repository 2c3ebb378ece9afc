#include "data/data_file_fingerprint.h"

#include <algorithm>
#include <array>

#include "data/data_file.h"
#include "files/read_only_file.h"

namespace kuc::data {
namespace {

constexpr std::uint64_t kLongestUsable =
    kHeaderSize + std::uint64_t{255} * (kCategoryRecordSize + std::uint64_t{255} * kUnitRecordSize);

// FNV-1a's basis and prime, 64 bits, taking the file eight bytes at a time: a byte at a time, the digest
// of a file of a thousand units took a third of the time of a category's conversion.
constexpr std::uint64_t kFnvBasis = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

// One word into the digest. Each step maps the digest one to one for a given word, so a file that differs
// in one word always gives another digest; the shift folds the high bits down into the next word's step.
void Mix(std::uint64_t& digest, std::uint64_t word) {
  digest = (digest ^ word) * kFnvPrime;
  digest ^= digest >> 29;
}

// The word of up to eight bytes, the first byte the lowest.
std::uint64_t WordOf(const std::byte* bytes, std::size_t count) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < count; ++i) word |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  return word;
}

}  // namespace

std::uint64_t DataFileFingerprint(const files::ByteSource& file) {
  std::uint64_t digest = kFnvBasis;
  const std::uint64_t size = file.Size();
  Mix(digest, size);
  std::array<std::byte, 65536> chunk{};  // a multiple of 8: only the last read leaves a part word
  const std::uint64_t end = std::min(size, kLongestUsable);
  for (std::uint64_t at = 0; at < end;) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), end - at));
    const std::size_t got = file.ReadAt(at, std::span(chunk.data(), want));
    std::size_t i = 0;
    for (; i + 8 <= got; i += 8) Mix(digest, WordOf(chunk.data() + i, 8));
    if (i < got) Mix(digest, WordOf(chunk.data() + i, got - i));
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
