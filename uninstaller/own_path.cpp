/*
 * Maps the path to Linux before comparing files; a path without a mapping gives false, with no
 * comparison tried.
 */
#include "uninstaller/own_path.h"

#include <optional>

#include "platform/files/linux_file.h"
#include "platform/files/paths.h"

namespace kuc::uninstaller {

bool NamesFile(const std::string& windowsPath, const std::string& linuxPath) {
  const std::optional<std::string> mapped = files::ToLinuxPath(windowsPath);
  return mapped && files::SameFile(*mapped, linuxPath);
}

}  // namespace kuc::uninstaller
