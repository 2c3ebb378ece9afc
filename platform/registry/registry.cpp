/*
 * Gives a program key-by-key access to a registry hive kept as a text file. An object holds no
 * handle, only a root and the current key's path, so each read or write finds the key anew. Reads
 * take a snapshot of the hive and look the path up in its text; writes and deletions hand a
 * function to HiveFile::Change, which runs it on a tree of the keys. When the hive has no proxy
 * server value under the Internet settings key, one from the environment is given to readers but
 * not stored.
 */
#include "platform/registry/registry.h"

#include <algorithm>

#include "platform/base/printable.h"
#include "platform/files/case_fold.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/hive_reports.h"
#include "platform/registry/internet_settings.h"

namespace kuc::registry {
namespace {

using files::EqualsIgnoringCase;

RegistryError GetFailed(std::string_view name) {
  return {RegistryError::Kind::NotFound, "Failed to get data for '" + std::string(name) + "'"};
}

RegistryError WrongType(std::string_view name) {
  return {RegistryError::Kind::WrongType, "Invalid data type for '" + std::string(name) + "'"};
}

// A failure of the hive itself is also reported to the user (hive_reports.h); a missing key or value is not.
template <class T>
Result<T, RegistryError> Reported(Result<T, RegistryError> result) {
  // Only these two kinds reach the user; NotFound, WrongType, InvalidName and KeyDeleted go back
  // to the caller alone.
  if (!result && (result.error().kind == RegistryError::Kind::HiveUnreadable ||
                  result.error().kind == RegistryError::Kind::WriteFailed)) {
    ReportHiveProblem(result.error().message);
  }
  return result;
}

bool IsInternetSettings(RootKey root, const std::vector<std::string>& path) {
  static const std::vector<std::string> internetSettings = SplitKeyPath(kInternetSettingsKey);
  // The sizes are compared first because std::equal takes its length from the first range and
  // would run past a shorter second one.
  return root == RootKey::CurrentUser && path.size() == internetSettings.size() &&
         std::equal(path.begin(), path.end(), internetSettings.begin(),
                    [](const std::string& a, const std::string& b) { return EqualsIgnoringCase(a, b); });
}

// Runs a lookup on the hive as it stands. A line the lookup had to leave out (in the key's value lines,
// checked at its first lookup) gets the hive mended (hive_file.h); the lookup's answer, from the lines
// that could be read, stands.
template <class Lookup>
auto InHive(RootKey root, Lookup lookup)
    -> Result<decltype(lookup(std::declval<const RegFileText&>())), RegistryError> {
  const HiveFile hive(root);
  const auto snapshot = hive.Read();
  if (!snapshot) return Fail(snapshot.error());
  // The lookup has to come before HasFaults, since a key's value lines are checked, and their
  // faults noted, only when its values are looked up.
  auto found = lookup((*snapshot)->text);
  if ((*snapshot)->text.HasFaults()) hive.Mend(**snapshot);
  return found;
}

}  // namespace

// The key is closed first because its path was resolved under the old root.
void Registry::SetRoot(RootKey root) {
  CloseKey();
  root_ = root;
}

std::optional<std::vector<std::string>> Registry::Resolve(std::string_view key) const {
  // A leading backslash starts from the root, anything else from the current key: with
  // Software\ExampleMaker open, "Writer" gives Software\ExampleMaker\Writer. One unusable name
  // refuses the whole path.
  std::vector<std::string> path = key.starts_with('\\') ? std::vector<std::string>() : current_;
  for (std::string& name : SplitKeyPath(key)) {
    if (KeyNameProblem(name)) return std::nullopt;
    path.push_back(std::move(name));
  }
  return path;
}

bool Registry::KeyIn(const HiveSnapshot& hive, const std::vector<std::string>& path) const {
  // The Internet settings key counts as existing while the environment names a proxy server, even
  // if the hive has no such key.
  return hive.text.KeyExists(root_, JoinKeyPath(path)) ||
         (IsInternetSettings(root_, path) && ProxyServerFromEnvironment().has_value());
}

std::optional<Value> Registry::StandIn(const std::vector<std::string>& path, std::string_view name) const {
  if (!IsInternetSettings(root_, path) || !EqualsIgnoringCase(name, kProxyServerValue)) return std::nullopt;
  const std::optional<std::string> server = ProxyServerFromEnvironment();
  if (!server) return std::nullopt;
  return StringValue(kProxyServerValue, *server);
}

// On failure the key that was open stays current, since current_ and open_ are set only at the
// end.
bool Registry::OpenKey(std::string_view key, bool canCreate) {
  const std::optional<std::vector<std::string>> path = Resolve(key);
  if (!path) return false;
  const HiveFile hive(root_);
  const auto snapshot = hive.Read();
  bool exists = snapshot && (*snapshot)->text.KeyExists(root_, JoinKeyPath(*path));
  if (!exists && canCreate) {  // made in the hive, also where a stand-in value would answer reads
    const auto made = Reported(hive.Change([&](HiveTree& tree) -> Result<bool, RegistryError> {
      // False here means the key was there already, which is still success: the caller below looks
      // only at whether there was an error.
      if (tree.Find(*path)) return false;
      tree.Create(*path);
      return true;
    }));
    exists = made.has_value();
  }
  if (!exists && !(snapshot && KeyIn(**snapshot, *path))) return false;
  current_ = *path;
  open_ = true;
  return true;
}

void Registry::CloseKey() {
  open_ = false;
  // With the path empty, relative keys resolve from the root, and reads and writes address the
  // root key itself.
  current_.clear();
}

Result<Value, RegistryError> Registry::ReadValue(std::string_view name) const {
  const std::string path = JoinKeyPath(current_);
  auto found = InHive(root_, [&](const RegFileText& text) { return text.FindValue(root_, path, name); });
  if (!found) return Fail(found.error());
  if (*found) return std::move(**found);
  if (std::optional<Value> standIn = StandIn(current_, name)) return *standIn;
  return Fail(GetFailed(name));
}

bool Registry::ValueExists(std::string_view name) const { return ReadValue(name).has_value(); }

Result<std::string, RegistryError> Registry::ReadString(std::string_view name) const {
  Result<Value, RegistryError> value = ReadValue(name);
  if (!value) return Fail(value.error());
  if (!IsStringType(value->type)) return Fail(WrongType(name));
  return std::move(value->data);
}

Result<std::int32_t, RegistryError> Registry::ReadInteger(std::string_view name) const {
  Result<Value, RegistryError> value = ReadValue(name);
  if (!value) return Fail(value.error());
  const std::optional<std::uint32_t> number = IntegerOf(*value);
  if (!number) return Fail(WrongType(name));
  // The 32 bits are kept and read as signed, so dword:ffffffff gives -1; WriteInteger does the
  // reverse.
  return static_cast<std::int32_t>(*number);
}

std::vector<Value> Registry::Values() const {
  const std::string path = JoinKeyPath(current_);
  auto read = InHive(root_, [&](const RegFileText& text) { return text.Values(root_, path); });
  std::vector<Value> values;
  if (read) values = std::move(*read);
  const bool hasProxyServer = std::any_of(values.begin(), values.end(), [](const Value& value) {
    return EqualsIgnoringCase(value.name, kProxyServerValue);
  });
  if (!hasProxyServer) {
    if (std::optional<Value> standIn = StandIn(current_, kProxyServerValue)) values.push_back(*standIn);
  }
  return values;
}

std::vector<std::string> Registry::SubkeyNames() const {
  // This goes without InHive because subkey names come from the [key] lines, already checked when
  // the text was indexed; no value lines are checked here.
  const auto snapshot = HiveFile(root_).Read();
  if (!snapshot) return {};
  return (*snapshot)->text.SubkeyNames(root_, JoinKeyPath(current_));
}

// The name serves the check and the messages, while SetValue stores the value under its own name,
// so callers must pass the same name in both.
Status Registry::Write(std::string_view name, Value value) {
  if (std::optional<std::string> problem = ValueNameProblem(name)) {
    return Fail(RegistryError{RegistryError::Kind::InvalidName,
                              "Failed to set data for '" + Printable(name) + "': " + *problem});
  }
  const std::string fullName = FullKeyName(root_, current_);
  const auto saved = Reported(HiveFile(root_).Change([&](HiveTree& tree) -> Result<bool, RegistryError> {
    Key* key = tree.Find(current_);
    // A missing key is made again only when the tree was begun afresh. Otherwise it was deleted
    // after being opened, and the write fails rather than bringing it back.
    if (!key && tree.BegunAfresh()) key = &tree.Create(current_);
    if (!key) {
      return Fail(RegistryError{RegistryError::Kind::KeyDeleted, "Failed to set data for '" + std::string(name) +
                                                                     "': the key " + fullName + " no longer exists"});
    }
    return key->SetValue(std::move(value));
  }));
  if (!saved) return Fail(saved.error());
  return Done{};
}

Status Registry::WriteString(std::string_view name, std::string_view text) {
  return Write(name, StringValue(name, text));
}

Status Registry::WriteExpandString(std::string_view name, std::string_view text) {
  return Write(name, StringValue(name, text, ValueType::ExpandString));
}

Status Registry::WriteInteger(std::string_view name, std::int32_t number) {
  return Write(name, IntegerValue(name, static_cast<std::uint32_t>(number)));
}

Status Registry::WriteValue(Value value) {
  // The name is copied because Write takes it as a view, and moving the value would leave a view
  // of value.name pointing at a moved-from string.
  const std::string name = value.name;
  return Write(name, std::move(value));
}

Status Registry::DeleteValue(std::string_view name) {
  const auto removed = Reported(HiveFile(root_).Change([&](HiveTree& tree) -> Result<bool, RegistryError> {
    Key* key = tree.Find(current_);
    if (!key || !key->RemoveValue(name)) return Fail(GetFailed(name));
    return true;
  }));
  if (!removed) return Fail(removed.error());
  return Done{};
}

bool Registry::KeyExists(std::string_view key) const {
  const std::optional<std::vector<std::string>> path = Resolve(key);
  if (!path) return false;
  const auto snapshot = HiveFile(root_).Read();
  return snapshot && KeyIn(**snapshot, *path);
}

bool Registry::DeleteKey(std::string_view key) {
  const std::optional<std::vector<std::string>> path = Resolve(key);
  // An empty path is the root itself, which is never deleted.
  if (!path || path->empty()) return false;
  const auto removed = Reported(HiveFile(root_).Change([&](HiveTree& tree) -> Result<bool, RegistryError> {
    // Only success or failure leaves this method, so the text is not shown. The current path is
    // left alone even if its key was removed.
    if (!tree.Remove(*path)) return Fail(RegistryError{RegistryError::Kind::NotFound, "no such key"});
    return true;
  }));
  return removed.has_value();
}

}  // namespace kuc::registry
