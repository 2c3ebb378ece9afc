/*
 * Compares a buffered reader with the memory source beneath it, sending the same random reads to
 * both and requiring equal counts and bytes.
 */
#include "platform/files/buffered_source.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kuc::files {
namespace {

// Reads anywhere, also across window edges and beyond the end, give exactly the source's bytes.
TEST(BufferedSource, GivesTheSourcesBytesWhereverTheReadFalls) {
  // Three full windows and 123 bytes more, so that the last window is a partial one.
  std::vector<std::byte> bytes(3 * BufferedSource::kWindowSize + 123);
  std::mt19937 random(7);
  for (std::byte& b : bytes) b = static_cast<std::byte>(random());
  const MemorySource memory(bytes);
  const BufferedSource buffered(memory);
  // Both bounds are included, so some reads start up to 10 bytes past the end.
  std::uniform_int_distribution<std::size_t> where(0, bytes.size() + 10);
  std::uniform_int_distribution<std::size_t> length(0, 300);
  for (int i = 0; i < 20000; ++i) {
    const std::size_t offset = where(random);
    // Every 500th read spans two windows, more than one window can hold.
    std::vector<std::byte> expected(i % 500 == 0 ? BufferedSource::kWindowSize * 2 : length(random));
    std::vector<std::byte> got(expected.size());
    const std::size_t expectedCount = memory.ReadAt(offset, expected);
    ASSERT_EQ(buffered.ReadAt(offset, got), expectedCount) << offset;
    ASSERT_EQ(got, expected) << offset;
  }
}

}  // namespace
}  // namespace kuc::files
