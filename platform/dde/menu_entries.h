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
// and Path= is the working folder's Linux path. Nothing else is taken: a command line of another kind,
// one that is not a full path, or a drive the mapping does not know gives an error. The Windows-form
// texts are kept in X-Kavrin-Command and X-Kavrin-Directory, so the group reads back as it was made.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "dde/program_group.h"

namespace kuc::dde {

// The command the entry of an item runs, as Linux arguments (UTF-8): program first.
Result<std::vector<std::string>, std::string> ItemCommand(const ProgramItem& item);

Result<std::string, std::string> DesktopEntryText(const ProgramItem& item);
std::string DirectoryEntryText(const std::string& groupName);
// itemFiles: the desktop file names of the group's items.
std::string MergedMenuText(const std::string& groupStem, const std::vector<std::string>& itemFiles);

// Reading back what the texts above hold; nothing for a file that is not such an entry.
std::optional<ProgramItem> ReadDesktopEntry(std::string_view text);
std::optional<std::string> ReadDirectoryEntry(std::string_view text);

}  // namespace kuc::dde
