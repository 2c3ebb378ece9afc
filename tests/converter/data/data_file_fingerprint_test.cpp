// Which data file the lists came from: the fingerprint is the same for the same bytes whether they are
// held in memory or read from a file, and changes with any bit a reader can use, and with the size.
#include "converter/data/data_file_fingerprint.h"

#include <gtest/gtest.h>

#include <vector>

#include "converter/data/data_file_snapshot.h"

namespace kuc::data {
namespace {

// The bytes as a file gives them: read through ReadAt, none held.
class ReadSource final : public files::ByteSource {
 public:
  explicit ReadSource(std::span<const std::byte> bytes) : memory_(bytes) {}
  std::uint64_t Size() const override { return memory_.Size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<std::byte> out) const override {
    return memory_.ReadAt(offset, out);
  }

 private:
  files::MemorySource memory_;
};

std::vector<std::byte> Bytes(std::size_t size) {
  std::vector<std::byte> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::byte>((i * 131 + 7) & 0xFF);
  return bytes;
}

TEST(DataFileFingerprint, IsTheSameHeldOrReadAndFollowsEveryUsableBitAndTheSize) {
  for (const std::size_t size : {0u, 1u, 7u, 8u, 9u, 65535u, 65536u, 65537u, 200'001u}) {
    SCOPED_TRACE(size);
    const std::vector<std::byte> bytes = Bytes(size);
    const std::uint64_t digest = DataFileFingerprint(files::MemorySource(bytes));
    EXPECT_EQ(DataFileFingerprint(ReadSource(bytes)), digest);

    for (const std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{8}, size / 2, size - 1}) {
      if (at >= size) continue;
      for (const int bit : {0, 7}) {
        std::vector<std::byte> changed = bytes;
        changed[at] ^= static_cast<std::byte>(1 << bit);
        EXPECT_NE(DataFileFingerprint(files::MemorySource(changed)), digest) << "byte " << at << " bit " << bit;
        EXPECT_NE(DataFileFingerprint(ReadSource(changed)), digest) << "byte " << at << " bit " << bit;
      }
    }
    std::vector<std::byte> longer = bytes;
    longer.push_back(std::byte{0});
    EXPECT_NE(DataFileFingerprint(files::MemorySource(longer)), digest);
  }
}

TEST(DataFileFingerprint, LeavesOutBytesNoRecordReaches) {
  std::vector<std::byte> bytes = Bytes(kLargestDataFile + 16);
  const std::uint64_t digest = DataFileFingerprint(ReadSource(bytes));
  bytes.back() ^= std::byte{1};
  EXPECT_EQ(DataFileFingerprint(ReadSource(bytes)), digest);
  bytes[kLargestDataFile - 1] ^= std::byte{1};
  EXPECT_NE(DataFileFingerprint(ReadSource(bytes)), digest);
}

}  // namespace
}  // namespace kuc::data
