// MemoryStream: bytes in memory with a position, as the HTTP client leaves a response body in it and its
// caller reads it back: Write puts bytes at the position (growing the stream) and moves the position past
// them, Read copies from the position and moves it on.
//
//   stream.Write("A file's 16 bytes...")  // Size() 16 + ..., Position() at the end
//   stream.SetPosition(0);
//   stream.Read(magic)                     // 16 bytes, Position() 16
//   stream.Remaining()                     // the bytes from the position to the end
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/net/receive_memory.h"

namespace kuc::net {

class MemoryStream {
 public:
  MemoryStream() = default;
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  std::size_t Size() const { return size_; }
  // Bytes the stream can grow by before its memory has to move.
  std::size_t Room() const { return memory_.Size() - size_; }
  std::size_t Position() const { return position_; }
  // A position beyond the end is allowed; reading there gives nothing, writing there fills the gap with
  // zero bytes.
  void SetPosition(std::size_t position) { position_ = position; }

  // Empties the stream and returns its memory.
  void Clear();
  // Keeps room for a stream of this size, so that growing to it moves no bytes.
  void Reserve(std::size_t size);

  void Write(std::span<const std::byte> bytes);
  void Write(std::string_view text) { Write(std::as_bytes(std::span(text.data(), text.size()))); }
  // Copies up to out.size() bytes from the position and returns how many; fewer only at the end.
  std::size_t Read(std::span<std::byte> out);

  // Appends what fill writes in place into room for up to `most` bytes at the end, and returns how many it
  // wrote (fill returns that count), so that a receive goes straight into the stream. The position moves
  // to the end.
  template <class Fill>
  std::size_t Append(std::size_t most, Fill&& fill) {
    Reserve(size_ + most);
    const std::size_t written = std::min(most, fill(std::span<std::byte>(memory_.Data() + size_, most)));
    size_ += written;
    position_ = size_;
    return written;
  }

  std::span<const std::byte> Bytes() const { return {memory_.Data(), size_}; }
  std::span<const std::byte> Remaining() const;

 private:
  ReceiveMemory memory_;  // the first size_ bytes are the stream's
  std::size_t size_ = 0;
  std::size_t position_ = 0;
};

}  // namespace kuc::net
