#include "uninstaller/display_path.h"

#include "platform/files/case_fold.h"

namespace kuc::uninstaller {

std::string DisplayPath(std::string_view path) {
  std::string shown(path);
  // Drop whole leading folders while the path is too long; "...\" marks the cut once it leaves room.
  while (shown.size() > 50 && shown.find('\\') != std::string::npos) {
    shown.erase(0, shown.find('\\') + 1);
    if (shown.size() < 46) shown = "...\\" + shown;
  }
  if (shown.size() > 50) shown = "...\\" + shown.substr(shown.size() - 50);
  return files::LowerCase(shown);
}

}  // namespace kuc::uninstaller
