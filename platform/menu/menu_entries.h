// The texts of a program group's files in the desktop's menu: a desktop entry per item, the directory
// entry that names the group's menu folder, and the merged menu that puts the folder into the
// application menu with its items.
//
// An item's entry starts what its command line names, through the drive mapping as it stands when the
// item is made, by its kind:
//   C:\Kavrin\Kavrin_UC.exe   Exec="/home/ann/.local/share/kavrin/drive_c/Kavrin/Kavrin_UC.exe"
//   C:\Kavrin\Kavrin_UC.hlp   Exec=".../drive_c/Kavrin/Kavrin_UC.exe" "--help-file" ".../drive_c/Kavrin/Kavrin_UC.hlp"
//                             (the converter beside the help file shows it in its help viewer)
//   C:\Kavrin\license.txt     Exec="xdg-open" ".../drive_c/Kavrin/license.txt"
// and Path= is the working folder's Linux path. When the programs run with a prefix of their own
// (KUC_PREFIX set), the entry passes it on, as Wine's menu entries pass WINEPREFIX:
//   Exec="env" "KUC_PREFIX=/home/ann/kavrin-test" "/home/ann/kavrin-test/drive_c/Kavrin/Kavrin_UC.exe"
// A program whose path holds a '%' or a '=' is started through the system's shell, as an argument that
// the shell only passes on ("/bin/sh" "-c" "exec \"\$0\" \"\$@\"" PROGRAM ...): GLib's launcher looks
// for the program under its Exec= text before it undoes the doubled '%', and env would take a
// "name=value" word for a variable. Nothing else is taken: a command line of another kind,
// one that is not a full path, or a drive the mapping does not know gives an error. The Windows-form
// texts are kept in X-Kavrin-Command and X-Kavrin-Directory, so the group reads back as it was made.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/menu/program_group.h"

namespace kuc::menu {

// The command the entry of an item runs, as Linux arguments (UTF-8): program first.
Result<std::vector<std::string>, std::string> ItemCommand(const ProgramItem& item);
// The words of its Exec= line: the command, with the prefix and the shell in front where needed.
std::vector<std::string> LaunchWords(const std::vector<std::string>& command);

Result<std::string, std::string> DesktopEntryText(const ProgramItem& item);
std::string DirectoryEntryText(const std::string& groupName);
// itemFiles: the desktop file names of the group's items.
std::string MergedMenuText(const std::string& groupStem, const std::vector<std::string>& itemFiles);

// Reading back what the texts above hold; nothing for a file that is not such an entry.
std::optional<ProgramItem> ReadDesktopEntry(std::string_view text);
std::optional<std::string> ReadDirectoryEntry(std::string_view text);

}  // namespace kuc::menu
