#include "platform/lz/szdd_expander.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "platform/lz/lz_expand.h"
#include "platform/lz/szdd_format.h"

namespace kuc::lz {
namespace {

// One group of codes takes at most a flag byte and eight pairs, and gives at most eight longest matches.
constexpr std::size_t kGroupInput = 1 + 8 * 2;
constexpr std::size_t kGroupOutput = 8 * kMaxMatch;

constexpr std::size_t kInputCapacity = 64 * 1024;
// The output buffer keeps the last 4096 bytes (the ring) in front of the bytes not yet handed to the
// sink; a match is copied 18 bytes at a time, so a group may write up to kSlack bytes past the chunk.
constexpr std::size_t kOutputChunk = 256 * 1024;
constexpr std::size_t kSlack = 2 * kGroupOutput;

std::unique_ptr<std::byte[]> Allocate(std::size_t size) {
  return std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[size]);
}

// The compressed bytes, read from the input in large blocks.
class InputBuffer {
 public:
  InputBuffer(ByteInput& input, std::byte* storage, std::size_t capacity)
      : input_(input), bytes_(storage), capacity_(capacity) {}

  // Makes at least `wanted` bytes available unless the input ends first; the number available.
  std::size_t Fill(std::size_t wanted) {
    if (end_ - begin_ >= wanted || ended_) return end_ - begin_;
    std::memmove(bytes_, bytes_ + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    while (end_ < wanted && !ended_) {
      const long got = input_.Read({bytes_ + end_, capacity_ - end_});
      if (got <= 0) {
        ended_ = true;
        failed_ = got < 0;
      } else {
        end_ += static_cast<std::size_t>(got);
      }
    }
    return end_ - begin_;
  }
  // Everything the input still has, block by block, for a file passed through.
  std::size_t FillAny() { return Fill(capacity_); }

  const std::byte* Data() const { return bytes_ + begin_; }
  std::size_t Available() const { return end_ - begin_; }
  void Consume(std::size_t count) { begin_ += count; }
  bool Failed() const { return failed_; }

 private:
  ByteInput& input_;
  std::byte* bytes_;
  std::size_t capacity_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  bool failed_ = false;
};

std::uint32_t ReadLength(const std::byte* header) {
  std::uint32_t length = 0;
  for (int i = 3; i >= 0; --i) length = length << 8 | std::to_integer<std::uint32_t>(header[10 + i]);
  return length;
}

bool BeginsWithSignature(const std::byte* bytes, std::size_t size) {
  if (size < kSzddSignature.size()) return false;
  for (std::size_t i = 0; i < kSzddSignature.size(); ++i) {
    if (std::to_integer<std::uint8_t>(bytes[i]) != kSzddSignature[i]) return false;
  }
  return true;
}

long PassThrough(InputBuffer& input, ByteSink& sink) {
  long written = 0;
  while (input.FillAny() > 0) {
    if (!sink.Write({input.Data(), input.Available()})) return LZERROR_WRITE;
    written += static_cast<long>(input.Available());
    input.Consume(input.Available());
  }
  return input.Failed() ? LZERROR_READ : written;
}

// The LZSS decoder over the output buffer. `out_` is the index of the next byte to write; the ring
// position of the byte at index i is (i + ringBias_) mod 4096.
class Decoder {
 public:
  Decoder(InputBuffer& input, ByteSink& sink, std::byte* output, std::uint32_t length)
      : input_(input), sink_(sink), buffer_(output), remaining_(length) {
    std::fill_n(buffer_, kRingSize, kRingFill);
  }

  long Run() {
    const long length = static_cast<long>(remaining_);
    while (remaining_ > 0) {
      if (out_ >= kRingSize + kOutputChunk && !Flush()) return LZERROR_WRITE;
      if (input_.Fill(kGroupInput) >= kGroupInput && remaining_ >= kGroupOutput) {
        FastGroup();
      } else if (const int error = CheckedGroup(); error != 0) {
        return error;
      }
    }
    if (input_.Fill(1) > 0 || input_.Failed()) return LZERROR_READ;  // codes beyond the length
    if (!Flush()) return LZERROR_WRITE;
    return length;
  }

 private:
  // The distance back from the next byte to ring position `position`: 1 to 4096 (a position equal to
  // the next byte's own reads the byte written 4096 before it).
  std::size_t DistanceTo(std::size_t position) const {
    const std::size_t next = (out_ + ringBias_) & (kRingSize - 1);
    return ((next - position - 1) & (kRingSize - 1)) + 1;
  }

  static void CopyMatch(std::byte* to, std::size_t distance, std::size_t length) {
    const std::byte* from = to - distance;
    if (distance >= kMaxMatch) {
      std::memcpy(to, from, 16);
      std::memcpy(to + 16, from + 16, 2);
    } else {
      for (std::size_t i = 0; i < length; ++i) to[i] = from[i];  // overlapping: a run
    }
  }

  // A whole group with no checks: the input holds all of it and the output has room for the longest.
  void FastGroup() {
    const std::byte* in = input_.Data();
    std::byte* const start = buffer_ + out_;
    std::byte* out = start;
    unsigned flags = std::to_integer<unsigned>(*in++);
    for (int item = 0; item < 8; ++item, flags >>= 1) {
      if (flags & 1) {
        *out++ = *in++;
      } else {
        const unsigned low = std::to_integer<unsigned>(in[0]);
        const unsigned high = std::to_integer<unsigned>(in[1]);
        in += 2;
        const std::size_t length = (high & 0x0F) + kMinMatch;
        const std::size_t next = (static_cast<std::size_t>(out - buffer_) + ringBias_) & (kRingSize - 1);
        const std::size_t position = low | (high & 0xF0) << 4;
        CopyMatch(out, ((next - position - 1) & (kRingSize - 1)) + 1, length);
        out += length;
      }
    }
    input_.Consume(static_cast<std::size_t>(in - input_.Data()));
    const std::size_t produced = static_cast<std::size_t>(out - start);
    out_ += produced;
    remaining_ -= produced;
  }

  // A group near the end of the input or of the length, every item checked.
  int CheckedGroup() {
    if (input_.Fill(1) < 1) return LZERROR_READ;
    unsigned flags = std::to_integer<unsigned>(input_.Data()[0]);
    input_.Consume(1);
    for (int item = 0; item < 8 && remaining_ > 0; ++item, flags >>= 1) {
      if (flags & 1) {
        if (input_.Fill(1) < 1) return LZERROR_READ;
        buffer_[out_++] = input_.Data()[0];
        input_.Consume(1);
        --remaining_;
        continue;
      }
      if (input_.Fill(2) < 2) return LZERROR_READ;  // cut before or in the middle of a pair
      const unsigned low = std::to_integer<unsigned>(input_.Data()[0]);
      const unsigned high = std::to_integer<unsigned>(input_.Data()[1]);
      input_.Consume(2);
      const std::size_t length = (high & 0x0F) + kMinMatch;
      if (length > remaining_) return LZERROR_READ;  // a match running past the length
      CopyMatch(buffer_ + out_, DistanceTo(low | (high & 0xF0) << 4), length);
      out_ += length;
      remaining_ -= length;
    }
    return 0;
  }

  // Hands the sink everything after the ring and moves the last 4096 bytes to the front.
  bool Flush() {
    if (out_ == kRingSize) return true;
    if (!sink_.Write({buffer_ + kRingSize, out_ - kRingSize})) return false;
    std::memmove(buffer_, buffer_ + out_ - kRingSize, kRingSize);
    ringBias_ = (ringBias_ + out_ - kRingSize) & (kRingSize - 1);
    out_ = kRingSize;
    return true;
  }

  InputBuffer& input_;
  ByteSink& sink_;
  std::byte* buffer_;
  std::size_t remaining_;
  std::size_t out_ = kRingSize;
  std::size_t ringBias_ = kRingStart;  // index 4096 is ring position 4080
};

}  // namespace

long MemoryInput::Read(std::span<std::byte> out) {
  const std::size_t count = std::min(out.size(), rest_.size());
  std::copy_n(rest_.begin(), count, out.begin());
  rest_ = rest_.subspan(count);
  return static_cast<long>(count);
}

namespace {

// The expansion with an input buffer of `inputCapacity` bytes: kInputCapacity for a file, less for bytes
// in memory that all fit. The output buffer is as large as the expanded length needs, up to a chunk, and
// no larger than `mostOutput`, all that the input could expand to.
long ExpandThrough(ByteInput& input, ByteSink& sink, std::size_t inputCapacity, std::size_t mostOutput) {
  const std::unique_ptr<std::byte[]> inputStorage = Allocate(inputCapacity);
  if (!inputStorage) return LZERROR_GLOBALLOC;
  InputBuffer buffer(input, inputStorage.get(), inputCapacity);
  const std::size_t start = buffer.Fill(kSzddHeaderSize);
  if (buffer.Failed()) return LZERROR_READ;
  if (!BeginsWithSignature(buffer.Data(), start)) return PassThrough(buffer, sink);
  if (start < kSzddHeaderSize) return LZERROR_READ;
  if (std::to_integer<std::uint8_t>(buffer.Data()[8]) != kSzddMethodA) return LZERROR_UNKNOWNALG;
  const std::uint32_t length = ReadLength(buffer.Data());
  buffer.Consume(kSzddHeaderSize);

  const std::unique_ptr<std::byte[]> outputStorage =
      Allocate(kRingSize + std::min({std::size_t{length}, kOutputChunk, mostOutput}) + kSlack);
  if (!outputStorage) return LZERROR_GLOBALLOC;
  return Decoder(buffer, sink, outputStorage.get(), length).Run();
}

}  // namespace

long Expand(ByteInput& input, ByteSink& sink) { return ExpandThrough(input, sink, kInputCapacity, kOutputChunk); }

std::optional<std::uint32_t> SzddExpandedLength(std::span<const std::byte> head) {
  if (head.size() < kSzddHeaderSize || !BeginsWithSignature(head.data(), head.size())) return std::nullopt;
  return ReadLength(head.data());
}

long ExpandBytes(std::span<const std::byte> bytes, ByteSink& sink) {
  MemoryInput input(bytes);
  // Bytes that all fit need no larger buffer: once it is full, the input has ended.
  if (bytes.size() < kInputCapacity) {
    // Each group of codes (at most kGroupInput bytes) gives at most kGroupOutput bytes.
    const std::size_t mostOutput = (bytes.size() / kGroupInput + 1) * kGroupOutput;
    return ExpandThrough(input, sink, std::max(bytes.size(), kSzddHeaderSize + kGroupInput), mostOutput);
  }
  return Expand(input, sink);
}

}  // namespace kuc::lz
