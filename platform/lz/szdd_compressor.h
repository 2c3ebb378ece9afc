// The compressor of the installation medium: a file's bytes as an SZDD file (szdd_format.h) that the
// LZ expansion library, EXPAND.EXE and libmspack read back byte for byte.
//
// Every position's longest match in the last 4096 bytes is found through hash chains of three-byte
// prefixes, and the codes are then chosen for the fewest bits (a literal costs 9, a pair 17, whatever
// its length), block by block, rather than taking each longest match as it comes; so the output is a
// little smaller than that of a compressor that takes the first longest match (COMPRESS.EXE's way).
// Matches never reach into the ring's initial spaces, so any reader of the format agrees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kuc::lz {

// The largest file the header's 32-bit length can describe.
inline constexpr std::uint64_t kMaxCompressibleSize = 0xFFFFFFFFu;

// The SZDD file of `bytes` (at most kMaxCompressibleSize of them), whose header names `lastCharacter`
// as the character the compressed name replaces by "_" (0 when none is to be restored).
std::vector<std::byte> CompressSzdd(std::span<const std::byte> bytes, char lastCharacter);

}  // namespace kuc::lz
