#include "own_path.h"

#include <sys/stat.h>

#include <optional>

#include "files/paths.h"

namespace kuc::uninstaller {

bool NamesFile(const std::string& windowsPath, const std::string& linuxPath) {
  const std::optional<std::string> mapped = files::ToLinuxPath(windowsPath);
  struct stat named {};
  struct stat actual {};
  if (!mapped || ::stat(mapped->c_str(), &named) != 0 || ::stat(linuxPath.c_str(), &actual) != 0) return false;
  return named.st_dev == actual.st_dev && named.st_ino == actual.st_ino;
}

}  // namespace kuc::uninstaller
