// The expansion itself, on byte streams rather than files: LZCopy runs it between a source file and a
// replacement file, tests and the fuzz target between memory buffers.
//
//   ExpandBytes(bytes, sink) -> bytes written, or a negative LZERROR_* code (lz_expand.h)
//
// A stream that begins with the SZDD signature (szdd_format.h) is expanded to exactly the length its
// header gives; anything else is passed through unchanged. The expansion streams through fixed buffers
// (about 330 KB, whatever the header claims) and never hands the sink a byte beyond the header's
// length. A compressed stream is refused when:
//   - its header is cut short after the signature (LZERROR_READ);
//   - its method is not 'A' (LZERROR_UNKNOWNALG);
//   - its codes end before the length is reached, in the middle of a pair or not (LZERROR_READ);
//   - its codes go on after the length is reached: more codes, or a match running past it (LZERROR_READ).
// Input that cannot be read is LZERROR_READ, a sink that refuses bytes LZERROR_WRITE, buffers that
// cannot be had LZERROR_GLOBALLOC. After an error the sink may hold part of the output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kuc::lz {

// Where the compressed bytes come from.
class ByteInput {
 public:
  virtual ~ByteInput() = default;
  // Copies up to out.size() bytes into out: how many (fewer only at the end), 0 at the end, or -1 when
  // the source cannot be read.
  virtual long Read(std::span<std::byte> out) = 0;
};

// Where the expanded bytes go.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Takes all of bytes, or returns false when they cannot be written.
  virtual bool Write(std::span<const std::byte> bytes) = 0;
};

class MemoryInput final : public ByteInput {
 public:
  explicit MemoryInput(std::span<const std::byte> bytes) : rest_(bytes) {}
  long Read(std::span<std::byte> out) override;

 private:
  std::span<const std::byte> rest_;
};

long Expand(ByteInput& input, ByteSink& sink);

// The expanded length a compressed stream's header gives ("SZDD" ... 'A' 'e' then 4 bytes little-endian);
// nothing when the bytes do not begin with a whole header (an uncompressed file, or one cut short).
std::optional<std::uint32_t> SzddExpandedLength(std::span<const std::byte> head);
long ExpandBytes(std::span<const std::byte> bytes, ByteSink& sink);

}  // namespace kuc::lz
