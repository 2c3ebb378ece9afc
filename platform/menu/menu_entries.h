// The texts of a program group's files in the desktop's menu: a desktop entry per item, the directory
// entry that names the group's menu folder, and the merged menu that puts the folder into the
// application menu with its items.
//
// An item's entry starts what its command line names, through the drive mapping as it stands when the
// item is made, by its kind; for a product whose program Writer.exe shows its help files
// (platform/base/product.h) and whose prefix is ~/.local/share/example:
//   C:\Example\Writer.exe    Exec="/home/ann/.local/share/example/drive_c/Example/Writer.exe"
//   C:\Example\Writer.hlp    Exec=".../drive_c/Example/Writer.exe" "--help-file" ".../drive_c/Example/Writer.hlp"
//                             (the product's help viewer beside the help file shows it, given its option)
//   C:\Example\license.txt   Exec="xdg-open" ".../drive_c/Example/license.txt"
// and Path= is the working folder's Linux path. When the programs run with a prefix of their own (the
// product's prefix variable set, EXAMPLE_PREFIX), the entry passes it on, as Wine's menu entries pass
// WINEPREFIX:
//   Exec="env" "EXAMPLE_PREFIX=/home/ann/example-test" "/home/ann/example-test/drive_c/Example/Writer.exe"
// A program whose path holds a '%' or a '=' is started through the system's shell, as an argument that
// the shell only passes on ("/bin/sh" "-c" "exec \"\$0\" \"\$@\"" PROGRAM ...): GLib's launcher looks
// for the program under its Exec= text before it undoes the doubled '%', and env would take a
// "name=value" word for a variable. Nothing else is taken: a command line of another kind,
// one that is not a full path, or a drive the mapping does not know gives an error. The Windows-form
// texts are kept in the product's own keys (X-Example-Command and X-Example-Directory; the directory
// entry's group name in X-Example-Group), so the group reads back as it was made.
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
