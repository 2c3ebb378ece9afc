// BufferedSource: a ByteSource read through a window of memory, so that a walk over many small records
// costs one system read per window instead of one per record. The shipped data file fits one window.
#pragma once

#include <memory>

#include "platform/files/byte_source.h"

namespace kuc::files {

class BufferedSource final : public ByteSource {
 public:
  static constexpr std::size_t kWindowSize = 64 * 1024;

  explicit BufferedSource(const ByteSource& source) : source_(source) {}

  std::uint64_t Size() const override { return source_.Size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<std::byte> out) const override;

 private:
  const ByteSource& source_;
  mutable std::unique_ptr<std::byte[]> window_;
  mutable std::size_t capacity_ = 0;
  mutable std::size_t length_ = 0;  // bytes of the window that hold the source's bytes from windowStart_
  mutable std::uint64_t windowStart_ = 0;
};

}  // namespace kuc::files
