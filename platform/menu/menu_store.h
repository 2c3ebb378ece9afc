// The program groups that "PROGMAN" has made, kept as submenus of the desktop's application menu by the
// freedesktop menu and desktop-entry rules (file names in menu_names.h, texts in menu_entries.h):
//
//   $XDG_DATA_HOME/desktop-directories/<stem>.directory           the group's folder: its name
//   $XDG_DATA_HOME/applications/<stem>_<item>.desktop             one entry per item
//   $XDG_CONFIG_HOME/menus/applications-merged/<stem>.menu        the submenu, merged into the menu
//
// Every file is written beside its place and renamed over it, so each is either the old one or the new
// one. A group's new entries and its folder's entry are written before its merged menu, which is what
// shows them; a group is taken away menu first. The files are read afresh for every question, so a
// group removed by hand is gone for the service too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/result.h"
#include "platform/menu/program_group.h"

namespace kuc::menu {

struct MenuFolders {
  std::string applications;
  std::string directories;
  std::string mergedMenus;

  // $XDG_DATA_HOME (else ~/.local/share) and $XDG_CONFIG_HOME (else ~/.config), as they are now; a
  // relative value is ignored, as the base-directory rules say.
  static MenuFolders FromEnvironment();
};

class MenuStore {
 public:
  explicit MenuStore(MenuFolders folders) : folders_(std::move(folders)) {}

  // The names of the groups made here, in case-insensitive order.
  std::vector<std::string> GroupNames() const;
  // The group of that name (in any letter case), its items in case-insensitive order of their names.
  std::optional<ProgramGroup> ReadGroup(std::string_view name) const;

  // Makes the groups of `written` hold exactly their items (entries of items no longer there are
  // removed) and takes the groups named in `removed` away. Every file text is made before the first
  // write, so an item that cannot be made writes nothing; the error names what failed.
  Result<std::monostate, std::string> Commit(const std::vector<ProgramGroup>& written,
                                             const std::vector<std::string>& removed) const;

  const MenuFolders& Folders() const { return folders_; }

 private:
  MenuFolders folders_;
};

}  // namespace kuc::menu
