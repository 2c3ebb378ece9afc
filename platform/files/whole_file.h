// A whole file read into memory, for the tools that take a file as their input (a data source, a
// skin's pictures, a remote data file): nothing when it cannot be opened or read to its end. Paths are
// Linux paths, as the tools' arguments are. The counterpart that writes is replacement_file.h.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kuc::files {

std::optional<std::string> ReadWholeFile(const std::string& path);
std::optional<std::vector<std::byte>> ReadWholeFileBytes(const std::string& path);

}  // namespace kuc::files
