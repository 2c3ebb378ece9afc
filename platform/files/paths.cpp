#include "files/paths.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "codepage/cp1252.h"

namespace kuc::files {
namespace fs = std::filesystem;
namespace {

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::string DriveLinkName(char letter) {
  return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))) + ":";
}

// The Linux folder of a drive: its link in dosdevices/, else the built-in C: and Z:.
std::optional<std::string> DriveFolder(char letter) {
  const fs::path link = fs::path(PrefixFolder()) / "dosdevices" / DriveLinkName(letter);
  std::error_code error;
  if (fs::exists(link, error)) return link.string();
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'c': return (fs::path(PrefixFolder()) / "drive_c").string();
    case 'z': return std::string("/");
    default: return std::nullopt;
  }
}

std::string WithForwardSlashes(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

struct Drive {
  char letter;
  fs::path folder;  // canonical, to compare Linux paths against
};

// Every drive: the links in dosdevices/, read in one pass, and the built-in C: and Z: where no link
// replaces them.
std::vector<Drive> Drives() {
  std::vector<Drive> drives;
  bool haveC = false;
  bool haveZ = false;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(PrefixFolder()) / "dosdevices", error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != 2 || name[1] != ':' || !std::isalpha(static_cast<unsigned char>(name[0]))) continue;
    std::error_code resolved;
    fs::path folder = fs::canonical(entry.path(), resolved);
    if (resolved) continue;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    haveC = haveC || letter == 'c';
    haveZ = haveZ || letter == 'z';
    drives.push_back({letter, std::move(folder)});
  }
  if (!haveC) drives.push_back({'c', fs::weakly_canonical(fs::path(PrefixFolder()) / "drive_c", error)});
  if (!haveZ) drives.push_back({'z', fs::path("/")});
  return drives;
}

// The length of base as a leading folder of path, counted in path components; nothing when it is not one.
std::optional<std::size_t> LeadingDepth(const fs::path& base, const fs::path& path) {
  auto b = base.begin();
  auto p = path.begin();
  std::size_t depth = 0;
  for (; b != base.end(); ++b, ++p, ++depth) {
    if (b->empty()) continue;  // a trailing separator
    if (p == path.end() || *b != *p) return std::nullopt;
  }
  return depth;
}

}  // namespace

std::string PrefixFolder() {
  if (const char* prefix = std::getenv("KUC_PREFIX"); prefix && *prefix) return prefix;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/kavrin";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/kavrin";
}

std::optional<std::string> ToLinuxPath(std::string_view windowsPath) {
  const std::string utf8 = codepage::Cp1252ToUtf8(windowsPath);
  if (utf8.starts_with("\\\\")) return std::nullopt;  // network paths are not mapped
  // Without a drive letter the path stays relative to the working folder; "\tmp" is the root's, as on Z:.
  if (!HasDriveLetter(utf8)) return WithForwardSlashes(utf8);
  const std::optional<std::string> folder = DriveFolder(utf8[0]);
  if (!folder) return std::nullopt;
  std::string rest = WithForwardSlashes(std::string_view(utf8).substr(2));
  if (!rest.starts_with('/')) rest = "/" + rest;
  if (folder->ends_with('/')) return folder->substr(0, folder->size() - 1) + rest;
  return *folder + rest;
}

std::string ToWindowsPath(std::string_view linuxPath) {
  std::error_code error;
  fs::path absolute = fs::absolute(fs::path(linuxPath), error).lexically_normal();
  if (error) absolute = fs::path(linuxPath);
  const fs::path canonical = fs::weakly_canonical(absolute, error);
  const fs::path& path = error ? absolute : canonical;

  char bestLetter = 'z';
  fs::path bestFolder = "/";
  std::size_t bestDepth = 0;
  for (const Drive& drive : Drives()) {
    const std::optional<std::size_t> depth = LeadingDepth(drive.folder, path);
    if (depth && (*depth > bestDepth || (*depth == bestDepth && drive.letter < bestLetter))) {
      bestLetter = drive.letter;
      bestFolder = drive.folder;
      bestDepth = *depth;
    }
  }
  std::string windows(1, static_cast<char>(std::toupper(static_cast<unsigned char>(bestLetter))));
  windows += ":";
  const fs::path relative = path.lexically_relative(bestFolder);
  for (const fs::path& part : relative) {
    if (part.empty() || part == ".") continue;
    windows += "\\";
    windows += part.string();
  }
  if (windows.size() == 2) windows += "\\";
  return codepage::Utf8ToCp1252Lossy(windows);
}

std::string ProgramPath() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return ToWindowsPath(error ? std::string("/") : self.string());
}

std::string FolderOf(std::string_view windowsPath) {
  const std::size_t slash = windowsPath.find_last_of('\\');
  if (slash == std::string_view::npos) {
    return HasDriveLetter(windowsPath) ? std::string(windowsPath.substr(0, 2)) : std::string();
  }
  const bool isRoot = slash == 2 && HasDriveLetter(windowsPath);
  return std::string(windowsPath.substr(0, isRoot ? slash + 1 : slash));
}

std::string AppendFileName(std::string_view folder, std::string_view fileName) {
  std::string path(folder);
  if (!path.ends_with('\\')) path += '\\';
  path += fileName;
  return path;
}

std::string InProgramFolder(std::string_view fileName) {
  return AppendFileName(FolderOf(ProgramPath()), fileName);
}

}  // namespace kuc::files
