// The file names of a program group in the desktop's menu folders. Every name begins with the product's
// vendor prefix (its menuFilePrefix, platform/base/product.h: "example-", small ASCII letters, digits and
// '-' only), is made only of small ASCII letters, digits, '-' and '_', and is the same for the same group
// or item name whatever its letter case (as Program Manager compares names):
//
//   group "Example Writer v2.0"          example-example-writer-v2-0-<16 hex digits>
//     its folder's directory entry       <stem>.directory           ($XDG_DATA_HOME/desktop-directories)
//     its merged menu                    <stem>.menu                ($XDG_CONFIG_HOME/menus/applications-merged)
//     item "Register"                    <stem>_register-<16 hex>.desktop  ($XDG_DATA_HOME/applications)
//
// The readable part is cut to a few words; the hex digits are a 64-bit FNV-1a hash of the whole name
// in capitals, so two names never share files by accident. A stem holds no '_', so "<stem>_" begins
// the names of that group's items and of no other group's.
#pragma once

#include <string>
#include <string_view>

namespace kuc::menu {

// The product's vendor prefix, the first word of every name above.
std::string VendorPrefix();

std::string GroupStem(std::string_view groupName);
std::string DirectoryFileName(std::string_view groupStem);
std::string MenuFileName(std::string_view groupStem);
std::string ItemFileName(std::string_view groupStem, std::string_view itemName);
// Whether a file name in the applications folder is one of the group's items.
bool IsItemFileOf(std::string_view fileName, std::string_view groupStem);

}  // namespace kuc::menu
