// ByteSource: random-access reading of a file's bytes, the one seam through which the readers of the
// product's files reach them. The program hands a reader an open file; tests and fuzz targets hand it
// bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kuc::files {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The length of the source in bytes, as it was when the source was opened.
  virtual std::uint64_t Size() const = 0;

  // Copies up to out.size() bytes starting at offset into out and returns how many were copied: fewer
  // than asked only at the end of the source (or on a read failure), none at or beyond the end.
  virtual std::size_t ReadAt(std::uint64_t offset, std::span<std::byte> out) const = 0;

  // All of the source's bytes when it holds them in memory (valid while the source lives), so that a
  // reader may look at a part in place instead of copying it; empty for a source read from a file.
  virtual std::span<const std::byte> HeldBytes() const { return {}; }
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::byte> bytes) : bytes_(bytes) {}
  MemorySource(const void* data, std::size_t size) : bytes_(static_cast<const std::byte*>(data), size) {}

  std::uint64_t Size() const override { return bytes_.size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<std::byte> out) const override;
  std::span<const std::byte> HeldBytes() const override { return bytes_; }

 private:
  std::span<const std::byte> bytes_;
};

}  // namespace kuc::files
