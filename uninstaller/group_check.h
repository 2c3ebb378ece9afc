// Whether the uninstaller may delete the program group it was given: only when the group holds nothing
// but the installer's own items, so that a shortcut the user put there is never lost.
//
// The reply of the program-group service to a request of the group's name is one line for the group,
// then one line per item, each beginning with the item's name in double quotes and a comma:
//
//   "Kavrin Unit Converter v1.5",4
//   "Kavrin Unit Converter","C:\Program Files\Kavrin_UC\Kavrin_UC.exe",...
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kuc::uninstaller {

// The four item names the installer puts into its group, each behind a double quote, and one more
// quote at the end: a name looked for with its quotes matches only a whole name.
inline constexpr std::string_view kInstallerItemNames =
    "\"Kavrin Unit Converter\"Kavrin UC Help\"Register\"Program License\"";

// The reply's lines (CR LF or LF ended); none for an empty reply.
std::vector<std::string> ReplyLines(std::string_view reply);

// One line: an empty group that is the one named; several: every item line's quoted name is one of the
// installer's, and no item line lacks its quoted name.
bool MayDeleteGroup(const std::vector<std::string>& lines, std::string_view groupName);

}  // namespace kuc::uninstaller
