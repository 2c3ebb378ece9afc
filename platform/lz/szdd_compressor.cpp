#include "platform/lz/szdd_compressor.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <memory>

#include "platform/lz/szdd_format.h"

namespace kuc::lz {
namespace {

// Prefix hashes of up to 15 bits; a small input gets a table to its size (at least 10 bits), so that
// compressing a few hundred bytes does not set up 128 KB.
constexpr unsigned kMostHashBits = 15;
constexpr unsigned kLeastHashBits = 10;

unsigned HashBitsFor(std::size_t size) {
  unsigned bits = kLeastHashBits;
  while (bits < kMostHashBits && (std::size_t{1} << bits) < size) ++bits;
  return bits;
}
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// How many earlier positions of the same prefix are tried before the best match so far is taken; a
// quarter as many once a match of kGoodMatch bytes is in hand.
constexpr int kChainDepth = 256;
constexpr std::size_t kGoodMatch = 12;
// Positions whose codes are chosen together.
constexpr std::size_t kBlock = 64 * 1024;
constexpr unsigned kLiteralBits = 9;
constexpr unsigned kPairBits = 17;

struct Match {
  std::uint8_t length = 0;  // 0: none of kMinMatch or more
  std::uint16_t distance = 0;
};

// Hash chains over the last 4096 positions: head_ holds the latest position of each prefix hash,
// previous_ (indexed by position mod 4096) the one before it with the same hash.
class MatchFinder {
 public:
  explicit MatchFinder(std::span<const std::byte> bytes)
      : bytes_(reinterpret_cast<const std::uint8_t*>(bytes.data())),
        size_(bytes.size()),
        hashBits_(HashBitsFor(bytes.size())),
        head_(std::make_unique<std::uint32_t[]>(std::size_t{1} << hashBits_)),
        previous_(std::make_unique<std::uint32_t[]>(kRingSize)) {
    std::fill_n(head_.get(), std::size_t{1} << hashBits_, kNone);
  }

  // The longest match for `position`, then the position entered into its chain. `before` is the match
  // found for the position before: in a repeat its distance goes on matching, and when it gives the
  // longest length at once no chain needs walking.
  Match FindAndInsert(std::size_t position, Match before) {
    if (position + kMinMatch > size_) return {};
    const std::size_t limit = std::min(kMaxMatch, size_ - position);
    const std::uint8_t* const here = bytes_ + position;
    const std::size_t hash = Hash(here);
    Match best;
    std::size_t bestLength = kMinMatch - 1;
    if (before.length > kMinMatch) {
      const std::uint8_t* const there = here - before.distance;
      std::size_t length = 0;
      while (length < limit && there[length] == here[length]) ++length;
      if (length == limit) {
        Insert(position, hash);
        return {static_cast<std::uint8_t>(length), before.distance};
      }
      if (length >= kMinMatch) {
        bestLength = length;
        best = {static_cast<std::uint8_t>(length), before.distance};
      }
    }
    // With a good match in hand already, a shorter walk rarely misses a longer one.
    std::uint32_t candidate = head_[hash];
    for (int tries = bestLength >= kGoodMatch ? kChainDepth / 4 : kChainDepth; candidate != kNone && tries > 0;
         --tries) {
      const std::size_t distance = position - candidate;
      if (distance > kRingSize) break;
      const std::uint8_t* const there = bytes_ + candidate;
      if (there[bestLength] == here[bestLength] && there[0] == here[0]) {
        std::size_t length = 0;
        while (length < limit && there[length] == here[length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          best = {static_cast<std::uint8_t>(length), static_cast<std::uint16_t>(distance)};
          if (length == limit) break;
        }
      }
      candidate = previous_[candidate & (kRingSize - 1)];
    }
    Insert(position, hash);
    return best;
  }

 private:
  void Insert(std::size_t position, std::size_t hash) {
    previous_[position & (kRingSize - 1)] = head_[hash];
    head_[hash] = static_cast<std::uint32_t>(position);
  }

  std::size_t Hash(const std::uint8_t* at) const {
    const std::uint32_t prefix = std::uint32_t{at[0]} << 16 | std::uint32_t{at[1]} << 8 | at[2];
    return (prefix * 2654435761u) >> (32 - hashBits_);
  }

  const std::uint8_t* bytes_;
  std::size_t size_;
  unsigned hashBits_;
  std::unique_ptr<std::uint32_t[]> head_;
  std::unique_ptr<std::uint32_t[]> previous_;
};

// The codes under their flag bytes: eight items a group, the first item in the lowest bit.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<std::byte>& out) : out_(out) {}
  ~CodeWriter() { Finish(); }

  void Literal(std::uint8_t byte) {
    group_[0] |= 1u << items_;
    group_[used_++] = byte;
    Next();
  }
  // A match `distance` bytes back from output position `position`.
  void Pair(std::size_t position, std::size_t distance, std::size_t length) {
    const std::size_t ring = (kRingStart + position - distance) & (kRingSize - 1);
    group_[used_++] = static_cast<std::uint8_t>(ring & 0xFF);
    group_[used_++] = static_cast<std::uint8_t>((ring >> 4 & 0xF0) | (length - kMinMatch));
    Next();
  }
  void Finish() {
    if (items_ == 0) return;
    Emit();
  }

 private:
  void Next() {
    if (++items_ == 8) Emit();
  }
  void Emit() {
    const auto* bytes = reinterpret_cast<const std::byte*>(group_.data());
    out_.insert(out_.end(), bytes, bytes + used_);
    group_.fill(0);
    used_ = 1;
    items_ = 0;
  }

  std::vector<std::byte>& out_;
  std::array<std::uint8_t, 17> group_{};
  std::size_t used_ = 1;
  unsigned items_ = 0;
};

void WriteHeader(std::vector<std::byte>& out, std::uint32_t length, char lastCharacter) {
  for (const std::uint8_t b : kSzddSignature) out.push_back(std::byte{b});
  out.push_back(std::byte{kSzddMethodA});
  out.push_back(static_cast<std::byte>(lastCharacter));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(length >> (8 * i)));
}

// One block: every position's longest match, then the cheapest codes from the block's end backwards.
void CompressBlock(std::span<const std::byte> bytes, std::size_t begin, std::size_t end, MatchFinder& finder,
                   CodeWriter& writer, std::vector<Match>& matches, std::vector<std::uint32_t>& cost) {
  const std::size_t count = end - begin;
  Match before;
  for (std::size_t i = 0; i < count; ++i) before = matches[i] = finder.FindAndInsert(begin + i, before);
  cost[count] = 0;
  for (std::size_t i = count; i-- > 0;) {
    std::uint32_t best = kLiteralBits + cost[i + 1];
    std::uint8_t chosen = 1;
    const std::size_t longest = std::min<std::size_t>(matches[i].length, count - i);
    for (std::size_t length = kMinMatch; length <= longest; ++length) {
      const std::uint32_t withPair = kPairBits + cost[i + length];
      if (withPair < best) {
        best = withPair;
        chosen = static_cast<std::uint8_t>(length);
      }
    }
    cost[i] = best;
    matches[i].length = chosen;  // from here on: the code taken at i (1 a literal)
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (std::size_t i = 0; i < count;) {
    const std::size_t length = matches[i].length;
    if (length == 1) {
      writer.Literal(data[begin + i]);
    } else {
      writer.Pair(begin + i, matches[i].distance, length);
    }
    i += length;
  }
}

}  // namespace

std::vector<std::byte> CompressSzdd(std::span<const std::byte> bytes, char lastCharacter) {
  assert(bytes.size() <= kMaxCompressibleSize);
  std::vector<std::byte> out;
  out.reserve(kSzddHeaderSize + bytes.size() / 2 + 64);
  WriteHeader(out, static_cast<std::uint32_t>(bytes.size()), lastCharacter);
  MatchFinder finder(bytes);
  const std::size_t block = std::min(kBlock, bytes.size());
  std::vector<Match> matches(block);
  std::vector<std::uint32_t> cost(block + 1);
  {
    CodeWriter writer(out);
    for (std::size_t begin = 0; begin < bytes.size(); begin += kBlock) {
      CompressBlock(bytes, begin, std::min(bytes.size(), begin + kBlock), finder, writer, matches, cost);
    }
  }
  return out;
}

}  // namespace kuc::lz
