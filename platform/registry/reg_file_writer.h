// Writing registry files in the registry editor's REGEDIT4 form (see reg_file_reader.h): the header, then
// one section per key that holds values or has no subkeys (a key above them exists by being named in
// their [key] lines), each key before its subkeys and the subkeys in case-insensitive order, lines ended
// by CR LF as the registry editor ends them. So a hive holding a program's settings reads:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\ExampleMaker\Writer]
//   "Template"="C:\\Program Files\\Example\\plain.dot"
//   "Proxy"=""
//
// A string holding a line break, which a quoted string cannot carry, is written as hex(1):; a string ends
// at its first NUL (as its readers take it), so "a\0b" is written as "a".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/hive_tree.h"

namespace kuc::registry {

// The whole hive as a registry file.
std::string WriteRegFile(const HiveTree& hive);

// The whole hive, or nothing when its text would be longer than limit (a hive the reader would refuse:
// kMaxRegFileSize). Stops writing as soon as it passes the limit.
std::optional<std::string> WriteRegFileWithin(const HiveTree& hive, std::size_t limit);

// One key with its subkeys, as an export of that key writes it (its own [key] line first, always); path is
// the key's path below the root.
std::string WriteRegFile(RootKey root, const std::vector<std::string>& path, const Key& key);

}  // namespace kuc::registry
