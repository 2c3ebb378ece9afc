// What the file-system controls show (the drive selector, the directory tree list and the file list of an
// installer): the drives of the prefix, the entries of a folder, and the name masks of a file list, all in
// Windows form and compared as Windows compares them, without regard to case.
//
//   DriveLetters()                          -> {'C', 'Z'} on a prefix with no drive added
//   ListFolder("C:\\Program Files")         -> folders {"Common Files", "Example"}, files {...}
//   MatchesMask("Default.EX_", "default.ex_")  -> true; MatchesMask("a.txt", "*.TXT") -> true
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kuc::files {

// The letters of the drives whose links lead to a folder (C: and Z: always), as capitals in order.
std::vector<char> DriveLetters();

struct FolderEntries {
  std::vector<std::string> folders;  // Windows-1252 names, in case-insensitive order, without "." and ".."
  std::vector<std::string> files;    // regular files (or links to them), in the same order
};

// The entries of a Windows-form folder; empty when it cannot be read. Names that Windows-1252 cannot
// write are left out, since no Windows-form path could name them.
FolderEntries ListFolder(const std::string& windowsFolder);

// Whether a file name matches a mask of the file list: "*" any run of characters, "?" any one, anything
// else itself without regard to case; several masks may be given separated by ";".
bool MatchesMask(std::string_view name, std::string_view mask);

// The process's current folder on each drive, as Windows keeps one per drive: a folder list that is
// moved to another drive goes to that drive's current folder, and one that is moved to a folder makes it
// current there. A drive never visited has its root ("D:\") as its current folder.
std::string CurrentFolderOn(char drive);
void SetCurrentFolder(const std::string& windowsFolder);

}  // namespace kuc::files
