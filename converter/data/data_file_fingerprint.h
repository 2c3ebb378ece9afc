// Which data file the windows' lists were read from. The input window keeps the record positions of the
// units it lists; those positions mean something only in the file they were read from, so before they are
// used the window compares the file's fingerprint now with the one it read the lists from, and reads the
// lists again when the file has been replaced (by a Download, or by anything else).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/byte_source.h"

namespace kuc::data {

// A 64-bit digest of the file's size and of every byte a reader can use (the most a file of 255
// categories of 255 units holds); nothing when the file cannot be opened.
std::optional<std::uint64_t> DataFileFingerprint(const std::string& path);
std::uint64_t DataFileFingerprint(const files::ByteSource& file);

}  // namespace kuc::data
