#include "converter/data/data_file_fingerprint.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "converter/data/data_file.h"
#include "platform/files/read_only_file.h"

namespace kuc::data {
namespace {

// 24 + 255 x (101 + 255 x 112) = 7,308,579 bytes.
constexpr std::uint64_t kLongestUsable =
    kHeaderSize + std::uint64_t{255} * (kCategoryRecordSize + std::uint64_t{255} * kUnitRecordSize);

// Eight bytes at a time (a 75 KB file in about 50,000 instructions, where a byte at a time took 670,000):
// each word is folded in with a rotation and a multiplication by an odd constant, so that a change in
// any bit moves every bit of the digest after a few words.
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
constexpr std::size_t kChunk = 65536;  // a multiple of 8: only the file's last word can be short

void Mix(std::uint64_t& digest, std::uint64_t word) { digest = std::rotl(digest ^ word, 27) * kMultiplier; }

void MixBytes(std::uint64_t& digest, std::span<const std::byte> bytes) {
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, 8);
    Mix(digest, word);
  }
  if (at == bytes.size()) return;
  std::uint64_t last = 0;
  std::memcpy(&last, bytes.data() + at, bytes.size() - at);
  Mix(digest, last ^ (std::uint64_t{bytes.size() - at} << 56));
}

}  // namespace

std::uint64_t DataFileFingerprint(const files::ByteSource& file) {
  std::uint64_t digest = 0;
  const std::uint64_t size = file.Size();
  Mix(digest, size);
  const std::uint64_t end = std::min(size, kLongestUsable);
  // Bytes held in memory are read in place; a file is read a chunk at a time.
  const std::span<const std::byte> held = file.HeldBytes();
  std::unique_ptr<std::byte[]> chunk;
  for (std::uint64_t at = 0; at < end;) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, end - at));
    std::span<const std::byte> bytes;
    if (held.size() == size) {
      bytes = held.subspan(static_cast<std::size_t>(at), want);
    } else {
      if (!chunk) chunk = std::make_unique_for_overwrite<std::byte[]>(kChunk);
      bytes = std::span<const std::byte>(chunk.get(), file.ReadAt(at, std::span(chunk.get(), want)));
    }
    MixBytes(digest, bytes);
    if (bytes.size() < want) break;
    at += bytes.size();
  }
  return digest ^ (digest >> 31);
}

std::optional<std::uint64_t> DataFileFingerprint(const std::string& path) {
  Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(path);
  if (!file) return std::nullopt;
  return DataFileFingerprint(*file);
}

}  // namespace kuc::data
