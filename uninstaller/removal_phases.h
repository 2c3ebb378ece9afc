// The uninstaller's work, in three phases that run once: the registry data (the settings key and the
// uninstall entry), the program group (only when its name was given), and the program files of the
// uninstaller's own folder. Each step adds its line to the progress list as it happens. Once the program
// files are gone, so are the temporary files that a writer killed before its rename left beside any of
// them or beside the uninstaller (".datafile.kcd.q3x0c9m2a7zz"), silently, so the folder can go too.
//
//   Removing Registry Data:-
//   Removed : HKEY_CURRENT_USER\Software\BrevaneNewMedia\Convert
//   Removed : ...\CurrentVersion\Uninstall\Kavrin Unit Converter 1.5
//
//   Removing Icons from Start Menu:-
//   Removed : Program Group
//
//   Removing Program Files:-
//   Deleted : c:\program files\kavrin_uc\kavrin_uc.exe
//   ...
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dde/dde_client.h"

namespace kuc::uninstaller {

// The files removed, in this order, from the uninstaller's folder (names match without regard to case).
// After the product's eight come the other skins the installer installs (the dark skin and both skins'
// companions at twice the pixels) and the maker's key for signed updates, which an installation of a
// build with a key holds.
inline constexpr std::string_view kProgramFiles[] = {
    "Kavrin_UC.exe", "Kavrin_UC.hlp", "Kavrin_UC.GID", "datafile.kcd",   "default.kcs",  "license.txt",
    "register.txt",  "breva_reg.exe", "night.kcs",     "default@2x.kcs", "night@2x.kcs", "update.pub"};
// The uninstaller's own file, which the removal script deletes after it has ended.
inline constexpr std::string_view kUninstallerFile = "Remover.exe";

enum class RemovalEnd {
  UninstallFailed,  // a registry key could not be deleted: nothing else was touched
  FilesRemain,      // a file could not be deleted: the files after it were not tried
  Complete,
};

struct RemovalRequest {
  std::optional<std::string> groupName;  // the one command-line argument, if there was exactly one
  std::string programFolder;             // Windows form, with a trailing backslash
};

using AddLine = std::function<void(const std::string& line)>;

RemovalEnd RunRemovalPhases(const RemovalRequest& request, dde::TDdeClientConv& dde, const AddLine& addLine);

// The program-group name from the command line's arguments (after the program's own name): the one
// argument, a leftover double quote at its start dropped with the last character; nothing with none or
// with more than one.
std::optional<std::string> GroupNameArgument(const std::vector<std::string>& arguments);

}  // namespace kuc::uninstaller
