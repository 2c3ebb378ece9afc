// Registry: the programs' registry class, with the calls of the component library's TRegistry that they
// make. It has a root key (HKEY_CURRENT_USER until changed) and at most one open key:
//
//   Registry registry;                                        // root HKEY_CURRENT_USER
//   if (registry.OpenKey("\\Software\\ExampleMaker\\Writer", false) && registry.ValueExists("Template")) {
//     Result<std::string, RegistryError> name = registry.ReadString("Template");
//   }
//   registry.SetRoot(RootKey::LocalMachine);                   // now in system.reg
//
// A key path that begins with a backslash is taken from the root, any other from the open key. Key and
// value names compare without regard to case and keep the case they were made with: "DownLoad2" reads
// the value written as "Download2". Every call sees the hive as it stands when it is made (another
// program may have changed it since the key was opened), and every write is one locked, atomic change of
// the hive file (hive_file.h). The object holds no file or lock between calls.
//
// The Internet settings key's "ProxyServer" comes from http_proxy when the hive has none
// (internet_settings.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/registry/key_path.h"
#include "platform/registry/registry_error.h"
#include "platform/registry/value.h"

namespace kuc::registry {

class HiveFile;
struct HiveSnapshot;

class Registry {
 public:
  RootKey Root() const { return root_; }
  // Changes the root key and closes the open key, as TRegistry's RootKey does.
  void SetRoot(RootKey root);

  // Opens a key: only if it exists, or, with canCreate, making it (and any missing key above it) when it
  // is missing. Whether the key is now open; when not, the key open before stays open.
  bool OpenKey(std::string_view key, bool canCreate);
  void CloseKey();
  bool HasOpenKey() const { return open_; }
  // The open key's path below the root, as it was opened: "Software\ExampleMaker\Writer"; empty for
  // the root itself or when no key is open (calls then act on the root).
  std::string CurrentPath() const { return JoinKeyPath(current_); }

  bool ValueExists(std::string_view name) const;
  // A string of either string type (REG_SZ, REG_EXPAND_SZ, not expanded); any other type is an error
  // ("Invalid data type for 'Template'"), as is a missing value ("Failed to get data for 'Template'").
  Result<std::string, RegistryError> ReadString(std::string_view name) const;
  // A 32-bit integer (REG_DWORD); any other type is an error.
  Result<std::int32_t, RegistryError> ReadInteger(std::string_view name) const;
  Result<Value, RegistryError> ReadValue(std::string_view name) const;
  // The open key's values and its subkeys' names (the names in case-insensitive order).
  std::vector<Value> Values() const;
  std::vector<std::string> SubkeyNames() const;

  // Writes a value of the plain string type, whatever type a value of that name had.
  Status WriteString(std::string_view name, std::string_view text);
  Status WriteExpandString(std::string_view name, std::string_view text);
  Status WriteInteger(std::string_view name, std::int32_t number);
  Status WriteValue(Value value);
  Status DeleteValue(std::string_view name);

  bool KeyExists(std::string_view key) const;
  // Deletes a key with all its values and subkeys. False when there is no such key (or it is the root) or
  // the hive could not be saved.
  bool DeleteKey(std::string_view key);

 private:
  std::optional<std::vector<std::string>> Resolve(std::string_view key) const;
  bool KeyIn(const HiveSnapshot& hive, const std::vector<std::string>& path) const;
  std::optional<Value> StandIn(const std::vector<std::string>& path, std::string_view name) const;
  Status Write(std::string_view name, Value value);

  RootKey root_ = RootKey::CurrentUser;
  bool open_ = false;
  std::vector<std::string> current_;
};

}  // namespace kuc::registry
