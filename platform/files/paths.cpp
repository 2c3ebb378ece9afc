#include "platform/files/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/base/product.h"
#include "platform/codepage/cp1252.h"
#include "platform/files/case_fold.h"
#include "platform/files/linux_path.h"
#include "platform/files/prefix.h"

namespace kuc::files {
namespace fs = std::filesystem;
namespace {

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

char LowerLetter(char letter) { return static_cast<char>(std::tolower(static_cast<unsigned char>(letter))); }

std::optional<std::string> ReadLink(const std::string& link) {
  std::array<char, 4096> target{};
  const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
  if (length < 0) return std::nullopt;
  if (static_cast<std::size_t>(length) >= target.size()) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  return std::string(target.data(), static_cast<std::size_t>(length));
}

// The Linux folder of a drive: its link in dosdevices/ (one readlink). The links the prefix is made with,
// c: to ../drive_c and z: to /, are shown by where they lead, so that paths read as the user expects; a
// missing c: or z: link makes the prefix on first use.
std::optional<std::string> DriveFolder(char letter) {
  const std::string prefix = PrefixFolder();
  const char drive = LowerLetter(letter);
  const std::string link = prefix + "/dosdevices/" + drive + ":";
  const std::string builtIn = drive == 'c' ? prefix + "/drive_c" : std::string("/");
  if (const std::optional<std::string> target = ReadLink(link)) {
    const bool isBuiltIn =
        (drive == 'c' && (*target == "../drive_c" || *target == builtIn)) || (drive == 'z' && *target == "/");
    return isBuiltIn ? builtIn : link;
  }
  if (errno != ENOENT) return link;  // a folder in place of a link, or a link too long to read
  if (drive != 'c' && drive != 'z') return std::nullopt;
  (void)EnsurePrefixFolder();  // the built-in drive works also when its link cannot be made
  return builtIn;
}

std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string Join(std::string_view base, const std::vector<std::string>& parts, std::size_t count) {
  std::string path(base);
  for (std::size_t i = 0; i < count; ++i) {
    if (!path.empty() && !path.ends_with('/')) path += '/';
    path += parts[i];
  }
  return path;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.empty() ? "." : path.c_str(), &info) == 0;
}

// The entry of folder whose name equals name but for case; of several, the first in byte order, so that
// the choice does not depend on the order of the directory.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
  const std::optional<std::string> wanted = codepage::Utf8ToCp1252(name);
  if (!wanted) return std::nullopt;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    const std::optional<std::string> asCp1252 = codepage::Utf8ToCp1252(entryName);
    if (asCp1252 && EqualsIgnoringCase(*asCp1252, *wanted) && (!found || entryName < *found)) {
      found = std::string(entryName);
    }
  }
  ::closedir(dir);
  return found;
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
    const char letter = LowerLetter(name[0]);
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
  const ProductDescription& product = Product();
  if (const char* prefix = std::getenv(product.prefixVariable.c_str()); prefix && *prefix) return prefix;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::string(data) + "/" + product.prefixFolder;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/" + product.prefixFolder;
}

std::optional<MappedPath> MapWindowsPath(std::string_view windowsPath) {
  std::string utf8 = codepage::Cp1252ToUtf8(windowsPath);
  if (utf8.starts_with("\\\\")) return std::nullopt;  // network paths are not mapped
  for (char& c : utf8) {
    if (c == '\\') c = '/';
  }
  // Without a drive letter the path stays relative to the working folder; "\tmp" is the root's, as on Z:.
  if (!HasDriveLetter(utf8)) return MappedPath{utf8, utf8.starts_with('/') ? 1u : 0u};
  std::optional<std::string> folder = DriveFolder(utf8[0]);
  if (!folder) return std::nullopt;
  if (folder->size() > 1 && folder->ends_with('/')) folder->pop_back();

  const std::string_view rest = std::string_view(utf8).substr(2);
  std::vector<std::string_view> parts;
  for (const std::string_view part : Components(rest)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();  // never above the drive's root
      continue;
    }
    parts.push_back(part);
  }
  MappedPath mapped{*folder, folder->size()};
  for (const std::string_view part : parts) {
    if (!mapped.path.ends_with('/')) mapped.path += '/';
    mapped.path += part;
  }
  if ((parts.empty() || rest.ends_with('/')) && !mapped.path.ends_with('/')) mapped.path += '/';
  return mapped;
}

std::string MatchExistingCase(const MappedPath& mapped) {
  struct stat info {};
  if (::lstat(mapped.path.c_str(), &info) == 0) return mapped.path;
  const std::string_view base = std::string_view(mapped.path).substr(0, mapped.fixedLength);
  std::vector<std::string> parts;
  for (const std::string_view part : Components(std::string_view(mapped.path).substr(mapped.fixedLength))) {
    parts.emplace_back(part);
  }
  if (parts.empty()) return mapped.path;

  // The longest leading part that exists as written, searched from the parent upwards; then each further
  // component from a directory read, until one matches nothing.
  std::size_t known = parts.size() - 1;
  while (known > 0 && !Exists(Join(base, parts, known))) --known;
  for (std::size_t i = known; i < parts.size(); ++i) {
    const std::optional<std::string> found = FindIgnoringCase(Join(base, parts, i), parts[i]);
    if (!found) break;
    parts[i] = *found;
  }
  std::string matched = Join(base, parts, parts.size());
  if (mapped.path.ends_with('/') && !matched.ends_with('/')) matched += '/';
  return matched;
}

std::optional<std::string> ToLinuxPath(std::string_view windowsPath) {
  const std::optional<MappedPath> mapped = MapWindowsPath(windowsPath);
  if (!mapped) return std::nullopt;
  return MatchExistingCase(*mapped);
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

// Worked out once per prefix: the programs ask for their folder at every file they open.
std::string ProgramPath() {
  static std::string cachedPrefix;
  static std::string cachedPath;
  const std::string prefix = PrefixFolder();
  if (cachedPath.empty() || prefix != cachedPrefix) {
    cachedPath = ToWindowsPath(ProgramLinuxPath());
    cachedPrefix = prefix;
  }
  return cachedPath;
}

std::string ProgramLinuxPath() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string("/") : self.string();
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

std::string InProgramFolder(std::string_view fileName) { return AppendFileName(FolderOf(ProgramPath()), fileName); }

}  // namespace kuc::files
