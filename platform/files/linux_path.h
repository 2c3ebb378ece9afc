// How the file calls of this layer reach Linux: a Windows-form path is mapped to the Linux path as written
// (the drive's folder, then the rest with backslashes turned into slashes), and only when nothing exists
// under that exact name are the components matched to existing names without regard to case, as Windows
// matches them. So "C:\PROGRAM FILES\example\Notes.TXT" opens drive_c/Program Files/Example/notes.txt,
// and the common case, a path written in its own case, costs no directory read.
//
// For the platform's own file calls; the programs use paths.h.
#pragma once

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

namespace kuc::files {

struct MappedPath {
  std::string path;             // Linux path, UTF-8
  std::size_t fixedLength = 0;  // leading bytes that name the drive's folder, never matched
};

// The lexical mapping: drive folder, then the rest with "." and ".." taken out as Windows takes them out
// ("C:\a\..\b" is "C:\b"). No directory is read; a missing c: or z: link makes the prefix.
std::optional<MappedPath> MapWindowsPath(std::string_view windowsPath);

// The mapped path with each component that does not exist as written replaced by the existing entry whose
// name differs only in case. Components after the first that matches nothing stay as written, so a file
// about to be made keeps the name it was given. One lstat when the exact path exists.
std::string MatchExistingCase(const MappedPath& mapped);

// Runs call(linuxPath) on the path as written and, when it fails because nothing is there (ENOENT or
// ENOTDIR), once more on the case-matched path. call returns a negative number and sets errno on failure,
// as the system calls do.
template <class Call>
auto CallWithMatchedCase(const MappedPath& mapped, Call call) -> decltype(call(mapped.path)) {
  auto result = call(mapped.path);
  if (result >= 0 || (errno != ENOENT && errno != ENOTDIR)) return result;
  const int firstError = errno;
  const std::string matched = MatchExistingCase(mapped);
  if (matched == mapped.path) {
    errno = firstError;
    return result;
  }
  return call(matched);
}

}  // namespace kuc::files
