/*
 * Serves reads from one cached window and refills it, starting at the requested offset, when a
 * request does not lie wholly inside.
 */
#include "platform/files/buffered_source.h"

#include <algorithm>
#include <cstring>

namespace kuc::files {

std::size_t BufferedSource::ReadAt(std::uint64_t offset, std::span<std::byte> out) const {
  if (out.empty() || offset >= source_.Size()) return 0;
  const std::uint64_t wanted = std::min<std::uint64_t>(out.size(), source_.Size() - offset);
  const bool inWindow = offset >= windowStart_ && offset + wanted <= windowStart_ + length_;
  if (!inWindow) {
    // A new window from offset, large enough for the whole request.
    const std::size_t size = std::max<std::size_t>(kWindowSize, out.size());
    if (capacity_ < size) {
      window_ = std::make_unique_for_overwrite<std::byte[]>(size);
      capacity_ = size;
    }
    length_ = source_.ReadAt(offset, std::span<std::byte>(window_.get(), size));
    windowStart_ = offset;
  }
  // A refill may come up short, so the count is limited to the bytes really held.
  const std::uint64_t available = windowStart_ + length_ - offset;
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), available));
  if (count == 0) return 0;
  std::memcpy(out.data(), window_.get() + (offset - windowStart_), count);
  return count;
}

}  // namespace kuc::files
