// Writing registry files in the registry editor's REGEDIT4 form (see reg_file_reader.h): the header, then
// one section per key, each key before its subkeys and the subkeys in case-insensitive order, lines ended
// by CR LF as the registry editor ends them. So a hive holding the converter's settings reads:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software]
//
//   [HKEY_CURRENT_USER\Software\BrevaneNewMedia]
//
//   [HKEY_CURRENT_USER\Software\BrevaneNewMedia\Convert]
//   "SkinName"="C:\\Program Files\\Kavrin_UC\\default.kcs"
//   "Proxy"=""
//
// A string holding a line break or a NUL, which a quoted string cannot carry, is written as hex(1):.
#pragma once

#include <string>
#include <vector>

#include "registry/hive_tree.h"

namespace kuc::registry {

// The whole hive as a registry file.
std::string WriteRegFile(const HiveTree& hive);

// One key with its subkeys, as an export of that key writes it; path is the key's path below the root.
std::string WriteRegFile(RootKey root, const std::vector<std::string>& path, const Key& key);

}  // namespace kuc::registry
