// A whole file read into memory, for the tools that take a file as their input (a source text, a
// picture, a file fetched from the web): nothing when it cannot be opened or read to its end; and a whole
// file written, for the tools that make one. Paths are Linux paths, as the tools' arguments are.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// The bytes as the whole of the file's contents; 0 or errno. A new or regular file is written beside its
// place, flushed and renamed over it (replacement_file.h), so that a failure never leaves half a file and
// the old file is untouched; a new file gets the mode. Anything else that stands at the path (/dev/null, a
// pipe, a terminal) is written as it stands, never replaced.
int WriteWholeFile(const std::string& path, std::span<const std::byte> bytes, mode_t mode = 0644);
int WriteWholeFile(const std::string& path, std::string_view text, mode_t mode = 0644);

}  // namespace kuc::files
