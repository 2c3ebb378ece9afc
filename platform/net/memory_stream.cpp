#include "platform/net/memory_stream.h"

#include <cstring>

namespace kuc::net {

void MemoryStream::Clear() {
  memory_ = ReceiveMemory();
  size_ = position_ = 0;
}

// Grows by doubling at least, so that a stream written a block at a time moves each byte only a few times.
void MemoryStream::Reserve(std::size_t size) {
  if (size <= memory_.Size()) return;
  ReceiveMemory grown(std::max({size, memory_.Size() * 2, std::size_t{256}}));
  if (size_ > 0) std::memcpy(grown.Data(), memory_.Data(), size_);
  memory_ = std::move(grown);
}

void MemoryStream::Write(std::span<const std::byte> bytes) {
  if (bytes.empty()) return;
  const std::size_t end = position_ + bytes.size();
  Reserve(end);
  if (position_ > size_) std::memset(memory_.Data() + size_, 0, position_ - size_);
  std::memcpy(memory_.Data() + position_, bytes.data(), bytes.size());
  size_ = std::max(size_, end);
  position_ = end;
}

std::size_t MemoryStream::Read(std::span<std::byte> out) {
  const std::span<const std::byte> left = Remaining();
  const std::size_t count = std::min(out.size(), left.size());
  if (count == 0) return 0;
  std::memcpy(out.data(), left.data(), count);
  position_ += count;
  return count;
}

std::span<const std::byte> MemoryStream::Remaining() const {
  if (position_ >= size_) return {};
  return Bytes().subspan(position_);
}

}  // namespace kuc::net
