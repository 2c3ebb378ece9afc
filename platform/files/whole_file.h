// A whole file read into memory, for the tools that take a file as their input (a source text, a
// picture, a file fetched from the web): nothing when it cannot be opened or read to its end. Paths are
// Linux paths, as the tools' arguments are. The counterpart that writes is replacement_file.h.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace kuc::files {

std::optional<std::string> ReadWholeFile(const std::string& path);

// For a tool that takes files of bounded size: the file when it holds at most `limit` bytes. No more than
// limit + 1 bytes are ever read or held, whatever the file's size (also for a pipe or a device, which
// has none); a larger file is TooLarge.
struct ReadProblem {
  enum class Kind { CannotRead, TooLarge } kind = Kind::CannotRead;
  int error = 0;  // errno, for CannotRead
};
Result<std::string, ReadProblem> ReadWholeFileUpTo(const std::string& path, std::size_t limit);
std::optional<std::vector<std::byte>> ReadWholeFileBytes(const std::string& path);
// At most the first limit bytes (fewer when the file is shorter), for a file that is small when it is what
// it should be: a device that never ends or a huge file is not read further.
std::optional<std::vector<std::byte>> ReadFileStart(const std::string& path, std::size_t limit);

}  // namespace kuc::files
