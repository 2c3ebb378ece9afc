// The expansion in memory: hand-made streams, damaged ones as a table, and the limits the header sets.
#include "platform/lz/szdd_expander.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/lz/lz_expand.h"
#include "platform/lz/szdd_format.h"

namespace kuc::lz {
namespace {

// An SZDD file written item by item: literals and pairs, grouped under their flag bytes.
class SzddBuilder {
 public:
  // The 14-byte header: signature, method, one character, then the length least significant byte
  // first at offsets 10 to 13, so 12 becomes 0C 00 00 00. The length is the caller's claim, not a
  // count of the items added, which is how the damaged files get a wrong one.
  explicit SzddBuilder(std::uint32_t length, char method = 'A') {
    bytes_.assign(kSzddSignature.begin(), kSzddSignature.end());
    bytes_.push_back(static_cast<std::uint8_t>(method));
    bytes_.push_back('t');
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  }
  SzddBuilder& Literals(const std::string& text) {
    for (const char c : text) Item(true, {static_cast<std::uint8_t>(c)});
    return *this;
  }
  // A match of `length` bytes at ring position `position`.
  SzddBuilder& Match(unsigned position, unsigned length) {
    // The low eight bits of the position come first; its top four share the second byte with the
    // length less kMinMatch, so four bits must hold that difference. Position 4085 (0xFF5) with
    // length 6 gives F5 F3.
    Item(false, {static_cast<std::uint8_t>(position & 0xFF),
                 static_cast<std::uint8_t>((position >> 4 & 0xF0) | (length - kMinMatch))});
    return *this;
  }
  // Appends bytes without counting them as items or giving them a flag bit, so it belongs after
  // the last Literals or Match.
  SzddBuilder& Raw(std::vector<std::uint8_t> more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  std::string Bytes() const { return {bytes_.begin(), bytes_.end()}; }

 private:
  // Opens a new flag byte before every eighth item and sets the item's bit, lowest first, when it
  // is a literal; a match leaves its bit 0. Three literals and a match give the flag byte 0x07.
  void Item(bool literal, std::vector<std::uint8_t> code) {
    if (items_ % 8 == 0) {
      // An index, not a pointer: the vector may move its bytes while the group's codes are added.
      flagAt_ = bytes_.size();
      bytes_.push_back(0);
    }
    if (literal) bytes_[flagAt_] |= static_cast<std::uint8_t>(1u << (items_ % 8));
    bytes_.insert(bytes_.end(), code.begin(), code.end());
    ++items_;
  }

  std::vector<std::uint8_t> bytes_;
  std::size_t items_ = 0;
  std::size_t flagAt_ = 0;
};

struct StringSink final : ByteSink {
  bool Write(std::span<const std::byte> bytes) override {
    text.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
  }
  std::string text;
};

// The result is the byte count or an LZERROR code; the text is whatever reached the sink, also
// when the expansion failed.
struct Expanded {
  long result;
  std::string text;
};

Expanded ExpandText(const std::string& file) {
  StringSink sink;
  const long result = ExpandBytes(std::as_bytes(std::span(file.data(), file.size())), sink);
  return {result, sink.text};
}

// The first match fills 4083 to 4085, so the second starts at the 'c' just written and goes on
// reading its own output: 3 + 3 + 6 bytes make 12.
TEST(SzddExpansion, LiteralsAndMatchesInTheRingStartingAt4080) {
  // "abc" at ring positions 4080..4082; the match at 4080 repeats it, the one at 4082 runs over itself.
  const std::string file = SzddBuilder(12).Literals("abc").Match(4080, 3).Match(4085, 6).Bytes();
  EXPECT_EQ(ExpandText(file).result, 12);
  EXPECT_EQ(ExpandText(file).text, "abcabccccccc");
}

TEST(SzddExpansion, APositionNotYetWrittenReadsTheRingsSpaces) {
  // Position 0 lies in the part of the ring no byte has reached: the format fills it with spaces.
  const Expanded expanded = ExpandText(SzddBuilder(7).Literals("x").Match(0, 5).Literals("y").Bytes());
  EXPECT_EQ(expanded.result, 7);
  EXPECT_EQ(expanded.text, "x     y");
}

TEST(SzddExpansion, TheNextBytesOwnPositionReadsTheByte4096Before) {
  // 4096 literals fill the ring once; the next byte's position (4080 again) holds the first literal.
  std::string literals;
  for (int i = 0; i < 4096; ++i) literals += static_cast<char>('a' + i % 26);
  // The distance is the whole ring, 4096: each byte must be read before the new one is stored in
  // its place.
  const Expanded expanded = ExpandText(SzddBuilder(4096 + 4).Literals(literals).Match(4080, 4).Bytes());
  ASSERT_EQ(expanded.result, 4100);
  EXPECT_EQ(expanded.text.substr(4096), "abcd");
}

// The third input ends one byte before the signature does, and the fourth differs from it in the
// eighth byte alone. Neither may be taken for a damaged SZDD file.
TEST(SzddExpansion, AnythingWithoutTheSignatureIsPassedThroughUnchanged) {
  for (const std::string& plain : {std::string(), std::string("S"), std::string("SZDD\x88\xF0\x27", 7),
                                   std::string("SZDD\x88\xF0\x27\x34 and more"), std::string("License\r\n")}) {
    const Expanded expanded = ExpandText(plain);
    EXPECT_EQ(expanded.result, static_cast<long>(plain.size()));
    EXPECT_EQ(expanded.text, plain);
  }
}

TEST(SzddExpansion, AnEmptyCompressedFileWritesNothing) { EXPECT_EQ(ExpandText(SzddBuilder(0).Bytes()).result, 0); }

struct Damaged {
  const char* name;
  std::string file;
  long result;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// object's bytes.
void PrintTo(const Damaged& damaged, std::ostream* out) { *out << damaged.name; }

class DamagedStreams : public testing::TestWithParam<Damaged> {};

TEST_P(DamagedStreams, GiveTheirErrorAndNoByteBeyondTheLength) {
  const Damaged& damaged = GetParam();
  const Expanded expanded = ExpandText(damaged.file);
  EXPECT_EQ(expanded.result, damaged.result);
  // Only the two low bytes of the length are read, enough for this table: the huge length gives
  // the bound 65535. A file shorter than its 14-byte header has the bound 0, so nothing may be
  // written for it.
  const std::uint32_t length = damaged.file.size() >= 14
                                   ? static_cast<std::uint8_t>(damaged.file[10]) |
                                         static_cast<std::uint32_t>(static_cast<std::uint8_t>(damaged.file[11])) << 8
                                   : 0;
  EXPECT_LE(expanded.text.size(), length);
}

// The cuts follow from the layout. Header, flag byte and "abc" take 18 bytes, so 19 leave half of
// the pair; eight literals end their group at byte 23, and the added 0xFF opens another without a
// code.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedStreams,
    testing::Values(
        Damaged{"HeaderCutShort", SzddBuilder(5).Bytes().substr(0, 11), LZERROR_READ},
        Damaged{"HeaderOfSignatureOnly", SzddBuilder(5).Bytes().substr(0, 8), LZERROR_READ},
        Damaged{"MethodB", SzddBuilder(3, 'B').Literals("abc").Bytes(), LZERROR_UNKNOWNALG},
        Damaged{"LengthLargerThanTheData", SzddBuilder(10).Literals("abc").Bytes(), LZERROR_READ},
        Damaged{"HugeLengthOfFewBytes", SzddBuilder(0xFFFFFFFF).Literals("abc").Match(4080, 18).Bytes(), LZERROR_READ},
        Damaged{"LengthSmallerThanTheData", SzddBuilder(2).Literals("abc").Bytes(), LZERROR_READ},
        Damaged{"MatchRunningPastTheLength", SzddBuilder(5).Literals("abc").Match(4080, 3).Bytes(), LZERROR_READ},
        Damaged{"BytesAfterTheLastGroup", SzddBuilder(3).Literals("abc").Raw({0xFF, 'd'}).Bytes(), LZERROR_READ},
        Damaged{"CutInTheMiddleOfAPair", SzddBuilder(6).Literals("abc").Match(4080, 3).Bytes().substr(0, 19),
                LZERROR_READ},
        Damaged{"CutAfterAFlagByte", SzddBuilder(9).Literals("abcdefgh").Bytes() + std::string(1, '\xFF'),
                LZERROR_READ},
        Damaged{"CutBeforeAnyCode", SzddBuilder(1).Bytes(), LZERROR_READ}),
    [](const testing::TestParamInfo<Damaged>& param) { return std::string(param.param.name); });

// A sink that refuses, as a full disk does.
struct FullSink final : ByteSink {
  bool Write(std::span<const std::byte>) override { return false; }
};
// An input that fails after its first bytes, as a bad sector does.
struct FailingInput final : ByteInput {
  explicit FailingInput(std::string first) : bytes(std::move(first)) {}
  long Read(std::span<std::byte> out) override {
    // The first call delivers what fits into the buffer; each later call fails.
    if (given) return -1;
    given = true;
    std::memcpy(out.data(), bytes.data(), std::min(out.size(), bytes.size()));
    return static_cast<long>(std::min(out.size(), bytes.size()));
  }
  std::string bytes;
  bool given = false;
};

TEST(SzddExpansion, ASinkThatRefusesIsAWriteErrorAndAnInputThatFailsAReadError) {
  FullSink full;
  const std::string compressed = SzddBuilder(3).Literals("abc").Bytes();
  EXPECT_EQ(ExpandBytes(std::as_bytes(std::span(compressed.data(), compressed.size())), full), LZERROR_WRITE);
  const std::string plain = "plain text";
  EXPECT_EQ(ExpandBytes(std::as_bytes(std::span(plain.data(), plain.size())), full), LZERROR_WRITE);

  // Fifteen bytes are the header and the flag byte, so the failure meets the decoder before its
  // first code; the plain text meets it while being copied through.
  for (const std::string& first : {compressed.substr(0, 15), plain}) {
    FailingInput input(first);
    StringSink sink;
    EXPECT_EQ(Expand(input, sink), LZERROR_READ) << first;
  }
}

TEST(SzddExpansion, LongStreamsCrossTheBuffersIntact) {
  // Over a megabyte of literals and matches, in pieces of every alignment, read back byte for byte.
  SzddBuilder builder(0);
  std::string expected;
  std::uint32_t seed = 7;
  while (expected.size() < 1'100'000) {
    // Unsigned arithmetic wraps, and the seed is fixed, so each run builds the same stream.
    seed = seed * 1103515245 + 12345;
    if (expected.size() < 20 || seed % 3 == 0) {
      const std::string literal(1, static_cast<char>('A' + (seed >> 16) % 40));
      builder.Literals(literal);
      expected += literal;
    } else {
      const unsigned distance = 1 + (seed >> 8) % std::min<std::size_t>(expected.size(), 4096);
      const unsigned length = kMinMatch + (seed >> 20) % 16;
      // The byte at index n of the output lies at ring position (kRingStart + n) % kRingSize. With
      // 30 bytes written and a distance of 5 that is (4080 + 25) % 4096 = 9.
      const unsigned position = static_cast<unsigned>((kRingStart + expected.size() - distance) % kRingSize);
      builder.Match(position, length);
      // The size grows with each byte, so the source moves along, and a distance below the length
      // repeats bytes as the decoder does.
      for (unsigned i = 0; i < length; ++i) expected += expected[expected.size() - distance];
    }
  }
  std::string file = builder.Bytes();
  const std::uint32_t length = static_cast<std::uint32_t>(expected.size());
  // The length is known only now; it replaces the 0 given to the builder.
  for (int i = 0; i < 4; ++i) file[10 + i] = static_cast<char>(length >> (8 * i));
  const Expanded expanded = ExpandText(file);
  ASSERT_EQ(expanded.result, static_cast<long>(length));
  // Compared as a bool so that a failure does not print two texts of a megabyte.
  EXPECT_TRUE(expanded.text == expected);
}

}  // namespace
}  // namespace kuc::lz
