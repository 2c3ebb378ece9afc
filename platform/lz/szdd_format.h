// The file format of Microsoft's file compression tool (COMPRESS.EXE, read by EXPAND.EXE and the LZ
// expansion library), called SZDD after its signature. A compressed file is a 14-byte header and a
// stream of LZSS codes:
//
//   offset 0   8 bytes  the signature 53 5A 44 44 88 F0 27 33 ("SZDD" and four more bytes)
//   offset 8   1 byte   the method, 'A'
//   offset 9   1 byte   the last character of the original name, which the compressed name replaces by
//                       "_" ("Writer.exe" is shipped as "Writer.ex_" with 'e' here); 0 if unknown
//   offset 10  4 bytes  the expanded length, little-endian
//
// The codes come in groups: a flag byte, then eight items read from its lowest bit up. A set bit is one
// literal byte; a clear bit a pair of bytes lo, hi naming a match in a 4096-byte ring of the bytes
// written so far: position lo | (hi & 0xF0) << 4, length (hi & 0x0F) + 3 (3 to 18 bytes). The ring starts
// filled with spaces and its first written byte goes to position 4096 - 16 = 4080. So the first match
// of a file, "F0 F0" (position 4080, length 3), repeats the first three bytes written; a position in the
// part of the ring not yet written reads spaces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kuc::lz {

inline constexpr std::array<std::uint8_t, 8> kSzddSignature = {0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33};
inline constexpr std::size_t kSzddHeaderSize = 14;
inline constexpr std::uint8_t kSzddMethodA = 'A';

inline constexpr std::size_t kRingSize = 4096;
inline constexpr std::size_t kRingStart = kRingSize - 16;
inline constexpr std::byte kRingFill{' '};
inline constexpr std::size_t kMinMatch = 3;
inline constexpr std::size_t kMaxMatch = 18;

}  // namespace kuc::lz
