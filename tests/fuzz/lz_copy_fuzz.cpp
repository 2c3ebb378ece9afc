// Fuzz target: the expansion LZCopy runs, on any bytes in memory. It must end with the bytes written or
// one of the library's codes, never hand out a byte beyond the header's length, and give exactly that
// length (the one SzddExpandedLength reads) when it succeeds; and whatever the bytes, the compressor's file of them
// expands back to them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>

#include "platform/lz/lz_expand.h"
#include "platform/lz/szdd_compressor.h"
#include "platform/lz/szdd_expander.h"
#include "platform/lz/szdd_format.h"

namespace {

using namespace kuc::lz;

// Counts what it is given; keeps it only when asked to compare.
class CheckingSink final : public ByteSink {
 public:
  explicit CheckingSink(std::span<const std::byte> expected = {}) : expected_(expected) {}
  bool Write(std::span<const std::byte> bytes) override {
    if (!expected_.empty() || comparing_) {
      if (written_ + bytes.size() > expected_.size()) std::abort();
      if (std::memcmp(expected_.data() + written_, bytes.data(), bytes.size()) != 0) std::abort();
    }
    written_ += bytes.size();
    return true;
  }
  void Compare() { comparing_ = true; }
  std::size_t Written() const { return written_; }

 private:
  std::span<const std::byte> expected_;
  bool comparing_ = false;
  std::size_t written_ = 0;
};

bool IsCompressed(const std::uint8_t* data, std::size_t size) {
  return size >= kSzddSignature.size() && std::memcmp(data, kSzddSignature.data(), kSzddSignature.size()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);

  CheckingSink sink;
  const long result = ExpandBytes(bytes, sink);
  // The length the free-space check reads is the one the expansion keeps to.
  const std::optional<std::uint32_t> claimed = SzddExpandedLength(bytes);
  if (claimed.has_value() != (IsCompressed(data, size) && size >= kSzddHeaderSize)) std::abort();
  if (claimed && result >= 0 && static_cast<std::uint32_t>(result) != *claimed) std::abort();
  if (IsCompressed(data, size)) {
    if (result < 0 && result != LZERROR_READ && result != LZERROR_UNKNOWNALG) std::abort();
    if (size >= kSzddHeaderSize) {
      const std::uint32_t length =
          data[10] | data[11] << 8 | data[12] << 16 | static_cast<std::uint32_t>(data[13]) << 24;
      if (sink.Written() > length) std::abort();
      if (result >= 0 && static_cast<std::uint32_t>(result) != length) std::abort();
    }
    if (result >= 0 && sink.Written() != static_cast<std::size_t>(result)) std::abort();
  } else if (result != static_cast<long>(size) || sink.Written() != size) {
    std::abort();  // passed through whole
  }

  const std::vector<std::byte> compressed = CompressSzdd(bytes, 'x');
  CheckingSink back(bytes);
  back.Compare();
  if (ExpandBytes(compressed, back) != static_cast<long>(size) || back.Written() != size) std::abort();
  return 0;
}
