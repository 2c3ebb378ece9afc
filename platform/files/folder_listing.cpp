/*
 * Turns the prefix's directories into sorted drive letters and folder entries, tests names against
 * wildcard masks, and remembers one current folder per drive. The listings open directories with
 * an error code, so one that cannot be opened yields no entries instead of an exception. The mask
 * and folder-memory functions never touch the disk. SetCurrentFolder and CurrentFolderOn share one
 * map keyed by capital letter, so "d" and "D" mean the same drive.
 */
#include "platform/files/folder_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "platform/codepage/cp1252.h"
#include "platform/files/case_fold.h"
#include "platform/files/linux_path.h"
#include "platform/files/paths.h"

namespace kuc::files {
namespace fs = std::filesystem;
namespace {

char Capital(char letter) { return static_cast<char>(std::toupper(static_cast<unsigned char>(letter))); }

bool MatchesOne(std::string_view name, std::string_view mask) {
  // Iterative wildcard match with one back-tracking point, linear in practice.
  std::size_t n = 0;
  std::size_t m = 0;
  std::size_t starMask = std::string_view::npos;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || FoldCase(mask[m]) == FoldCase(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      // Here the last star takes one more character and the rest of the mask is tried again. For
      // "a.b.txt" against "*.txt", the dot at 1 matches but "b" is not "t", so the star grows
      // until the dot at 3 fits. Earlier stars need no retry, because a later one can absorb
      // whatever they would have.
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Only stars may be left over, since they match nothing too: "ab" fits "ab*" but not "abc".
  return m == mask.size();
}

std::map<char, std::string>& CurrentFolders() {
  static std::map<char, std::string> folders;
  return folders;
}

}  // namespace

std::vector<char> DriveLetters() {
  std::vector<char> letters{'C', 'Z'};
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(PrefixFolder()) / "dosdevices", error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != 2 || name[1] != ':' || !std::isalpha(static_cast<unsigned char>(name[0]))) continue;
    std::error_code notFolder;
    // Follows the link, so a drive whose target is gone is skipped; the error code keeps that from
    // throwing.
    if (!fs::is_directory(entry.path(), notFolder)) continue;
    const char letter = Capital(name[0]);
    // C and Z are already in the list, and links named "d:" and "D:" both come out as D.
    if (std::find(letters.begin(), letters.end(), letter) == letters.end()) letters.push_back(letter);
  }
  std::sort(letters.begin(), letters.end());
  return letters;
}

FolderEntries ListFolder(const std::string& windowsFolder) {
  FolderEntries entries;
  const std::optional<std::string> folder = ToLinuxPath(windowsFolder);
  if (!folder) return entries;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(*folder, error)) {
    const std::optional<std::string> name = codepage::Utf8ToCp1252(entry.path().filename().string());
    if (!name) continue;
    struct stat info {};
    // stat follows links, so a link is listed by what it leads to and a dangling one is dropped.
    if (::stat(entry.path().c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      entries.folders.push_back(*name);
    } else if (S_ISREG(info.st_mode)) {
      entries.files.push_back(*name);
    }
  }
  const auto order = [](const std::string& a, const std::string& b) { return LessIgnoringCase(a, b); };
  std::sort(entries.folders.begin(), entries.folders.end(), order);
  std::sort(entries.files.begin(), entries.files.end(), order);
  return entries;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  std::size_t start = 0;
  while (start <= mask.size()) {
    // "*.txt;*.ini" gives end 5, then start 6 and end 11; start 12 then passes the size and ends
    // the loop.
    const std::size_t end = std::min(mask.find(';', start), mask.size());
    if (MatchesOne(name, mask.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

std::string CurrentFolderOn(char drive) {
  const char letter = Capital(drive);
  const auto found = CurrentFolders().find(letter);
  if (found != CurrentFolders().end()) return found->second;
  return std::string(1, letter) + ":\\";
}

void SetCurrentFolder(const std::string& windowsFolder) {
  if (windowsFolder.size() < 2 || windowsFolder[1] != ':') return;
  std::string folder = windowsFolder;
  folder[0] = Capital(folder[0]);
  // A bare "d:" is kept as "D:\", the same form CurrentFolderOn gives for a drive not yet in the
  // map.
  if (folder.size() == 2) folder += '\\';
  CurrentFolders()[folder[0]] = folder;
}

}  // namespace kuc::files
