#include "platform/files/byte_source.h"

#include <algorithm>
#include <cstring>

namespace kuc::files {

std::size_t MemorySource::ReadAt(std::uint64_t offset, std::span<std::byte> out) const {
  if (offset >= bytes_.size()) return 0;
  const std::size_t count = std::min<std::uint64_t>(out.size(), bytes_.size() - offset);
  if (count == 0) return 0;  // out may be an empty span without storage
  std::memcpy(out.data(), bytes_.data() + offset, count);
  return count;
}

}  // namespace kuc::files
