#include "tools/kreg/commands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>

#include "platform/codepage/cp1252.h"
#include "platform/files/linux_file.h"
#include "platform/files/whole_file.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/reg_file_writer.h"
#include "platform/registry/registry.h"

namespace kuc::kreg {
namespace {

using codepage::Cp1252ToUtf8;
using registry::Registry;
using registry::Value;
using registry::ValueType;

constexpr const char* kNotFoundText = "ERROR: The system was unable to find the specified registry key or value.";
constexpr const char* kDoneText = "The operation completed successfully.";

// Writes the message and returns the status together, so that a caller can end with a single
// return; Failed and Succeeded work the same way.
int NotFound(std::ostream& err) {
  err << kNotFoundText << "\n";
  return kNotFound;
}

int Failed(std::ostream& err, const std::string& why) {
  err << "ERROR: " << Cp1252ToUtf8(why) << "\n";
  return kFailed;
}

int Succeeded(std::ostream& out) {
  out << kDoneText << "\n";
  return kSucceeded;
}

// Gives the path from the root with a leading backslash, so {"Software", "X"} becomes
// "\Software\X". PrintKey depends on the full path, as it opens one key while another is still
// open.
std::string KeyArgument(const std::vector<std::string>& path) { return "\\" + registry::JoinKeyPath(path); }

// Strings are shown as text, integers as lower-case hexadecimal (255 as 0xff), and whatever
// IntegerOf gives no number for as plain bytes, two digits each (1 and 10 as 010A). Empty binary
// data gives an empty text.
std::string DataText(const Value& value) {
  if (registry::IsStringType(value.type)) return Cp1252ToUtf8(value.data);
  if (const std::optional<std::uint32_t> number = registry::IntegerOf(value)) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", *number);
    return text;
  }
  std::string hex;
  for (const char byte : value.data) {
    char pair[4];
    // Without the cast a byte from 0x80 up could be a negative char, which would print as FFFFFF80
    // and be cut to fit the buffer.
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(byte));
    hex += pair;
  }
  return hex;
}

void PrintValue(std::ostream& out, const Value& value) {
  out << "    " << (value.name.empty() ? std::string("(Default)") : Cp1252ToUtf8(value.name)) << "    "
      << registry::TypeName(value.type) << "    " << DataText(value) << "\n";
}

void PrintSubkeyNames(std::ostream& out, const Command& command, const std::vector<std::string>& path,
                      const std::vector<std::string>& subkeys) {
  if (!subkeys.empty()) out << "\n";
  for (const std::string& subkey : subkeys) {
    std::vector<std::string> subpath = path;
    subpath.push_back(subkey);
    out << Cp1252ToUtf8(registry::FullKeyName(command.root, subpath)) << "\n";
  }
}

// One key as reg query shows it: its full name, its values, then its subkeys (each in full with /s, in
// order, walked with a list of keys still to show rather than by recursion, since a hive may hold a key
// thousands of levels deep).
void PrintKey(std::ostream& out, Registry& registry, const Command& command, const std::vector<std::string>& path) {
  // Used as a stack: the key at the back is shown next.
  std::vector<std::vector<std::string>> toShow = {path};
  while (!toShow.empty()) {
    const std::vector<std::string> key = std::move(toShow.back());
    toShow.pop_back();
    // The starting key was opened by Query, and it alone has the length of path, since the others
    // lie below it. A subkey that cannot be opened is passed over together with what is below it.
    if (key.size() != path.size() && !registry.OpenKey(KeyArgument(key), false)) continue;
    out << "\n" << Cp1252ToUtf8(registry::FullKeyName(command.root, key)) << "\n";
    for (const Value& value : registry.Values()) PrintValue(out, value);
    // The names are kept in a copy, since opening the next key changes what the registry object
    // refers to.
    const std::vector<std::string> subkeys = registry.SubkeyNames();
    if (!command.recursive) {
      PrintSubkeyNames(out, command, key, subkeys);
      return;
    }
    // Pushed in reverse so that the first subkey is taken first. With subkeys A and B, B goes in
    // before A; A is then shown, and its own subkeys land above B, so A's whole branch comes
    // before B.
    for (auto subkey = subkeys.rbegin(); subkey != subkeys.rend(); ++subkey) {
      std::vector<std::string> subpath = key;
      subpath.push_back(*subkey);
      toShow.push_back(std::move(subpath));
    }
  }
}

// Why a key path given on the command line cannot be kept, or nothing.
std::optional<std::string> KeyPathProblem(const std::vector<std::string>& path) {
  for (const std::string& name : path) {
    if (std::optional<std::string> problem = registry::KeyNameProblem(name)) return problem;
  }
  return std::nullopt;
}

int Query(const Command& command, std::ostream& out, std::ostream& err) {
  Registry registry;
  registry.SetRoot(command.root);
  // The false means that a missing key is not made; Add passes true.
  if (!registry.OpenKey(KeyArgument(command.keyPath), false)) return NotFound(err);
  if (command.valueName) {
    Result<Value, registry::RegistryError> value = registry.ReadValue(*command.valueName);
    if (!value) return NotFound(err);
    out << "\n" << Cp1252ToUtf8(registry::FullKeyName(command.root, command.keyPath)) << "\n";
    PrintValue(out, *value);
    out << "\n";
    return kSucceeded;
  }
  PrintKey(out, registry, command, command.keyPath);
  return kSucceeded;
}

// REG_DWORD data as reg takes it: decimal, or hexadecimal after 0x; empty is 0.
std::optional<std::uint32_t> DwordOf(const std::string& text) {
  // This lets "/t REG_DWORD" without /d write a zero.
  if (text.empty()) return 0;
  // "0x" alone is too short to count as hexadecimal, so it is tested as decimal and refused for
  // its x.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  // strtoull would accept leading spaces and a sign, and would wrap "-1" round to a huge number,
  // so anything but digits is refused first.
  if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos) {
    return std::nullopt;
  }
  // strtoull sets errno on overflow but does not clear it on success, so an older error would look
  // like a failure here.
  errno = 0;
  const unsigned long long number = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
  // Two limits are needed: 4294967296 fits the 64-bit result and is caught by the comparison,
  // while a number too long for 64 bits is caught through errno. The base is fixed, so "010" is
  // ten and not octal.
  if (errno != 0 || number > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

// The data and the names are checked before OpenKey, which makes missing keys; bad data must not
// leave a new, empty key behind. Without a value name only the key is made.
int Add(const Command& command, std::ostream& out, std::ostream& err) {
  Value value;
  if (command.valueName) {
    if (command.type == ValueType::Integer) {
      const std::optional<std::uint32_t> number = DwordOf(command.data);
      if (!number) return Failed(err, "REG_DWORD data must be a number from 0 to 4294967295 (or 0x0 to 0xffffffff)");
      value = registry::IntegerValue(*command.valueName, *number);
    } else {
      value = registry::StringValue(*command.valueName, command.data, command.type);
    }
  }
  if (std::optional<std::string> problem = KeyPathProblem(command.keyPath)) return Failed(err, *problem);
  if (command.valueName) {
    if (std::optional<std::string> problem = registry::ValueNameProblem(*command.valueName))
      return Failed(err, *problem);
  }
  Registry registry;
  registry.SetRoot(command.root);
  if (!registry.OpenKey(KeyArgument(command.keyPath), true)) return Failed(err, "the key could not be made");
  if (command.valueName) {
    // Refusing at this point leaves no new key behind, since a value can only exist in a key that
    // was there before.
    if (!command.force && registry.ValueExists(*command.valueName)) {
      return Failed(err, "the value \"" + *command.valueName + "\" exists already: add /f to overwrite it");
    }
    if (registry::Status written = registry.WriteValue(value); !written) return Failed(err, written.error().message);
  }
  return Succeeded(out);
}

int Delete(const Command& command, std::ostream& out, std::ostream& err) {
  Registry registry;
  registry.SetRoot(command.root);
  // With neither a value name nor /va, the key itself is deleted.
  if (!command.valueName && !command.allValues) {
    if (command.keyPath.empty()) return Failed(err, "a root key cannot be deleted");
    // Asked separately so that a missing key gives status 1 and a failed deletion status 2.
    if (!registry.KeyExists(KeyArgument(command.keyPath))) return NotFound(err);
    if (!registry.DeleteKey(KeyArgument(command.keyPath))) return Failed(err, "the key could not be deleted");
    return Succeeded(out);
  }
  if (!registry.OpenKey(KeyArgument(command.keyPath), false)) return NotFound(err);
  // The names are gathered first, so that the list of values is not walked while values are being
  // deleted from it.
  std::vector<std::string> names;
  if (command.allValues) {
    for (const Value& value : registry.Values()) names.push_back(value.name);
  } else {
    if (!registry.ValueExists(*command.valueName)) return NotFound(err);
    names.push_back(*command.valueName);
  }
  for (const std::string& name : names) {
    if (registry::Status removed = registry.DeleteValue(name); !removed) {
      if (removed.error().kind == registry::RegistryError::Kind::NotFound) continue;  // a stand-in value
      // A failure ends the loop, and the names after it are not tried.
      return Failed(err, removed.error().message);
    }
  }
  return Succeeded(out);
}

int Export(const Command& command, std::ostream& out, std::ostream& err) {
  const registry::HiveFile hive(command.root);
  const auto snapshot = hive.Read();
  if (!snapshot) return Failed(err, snapshot.error().message);
  Result<registry::HiveTree, registry::RegFileError> tree =
      registry::HiveTree::FromText((*snapshot)->text, command.root);
  if (!tree) return Failed(err, "the registry file " + hive.Path() + " could not be read: " + tree.error().Text());
  if ((*snapshot)->text.HasFaults()) hive.Mend(**snapshot);  // the lines that could be read are exported
  // The key's path in the case it was made with.
  const registry::Key* key = &tree->Top();
  std::vector<std::string> storedPath;
  for (const std::string& name : command.keyPath) {
    key = key->FindSubkey(name);
    if (!key) return NotFound(err);
    storedPath.push_back(key->name);
  }
  if (!command.force && files::StatusOf(command.file)) {
    return Failed(err, command.file + " exists already: add /y to overwrite it");
  }
  const std::string text = registry::WriteRegFile(command.root, storedPath, *key);
  // Written beside and renamed over, so that a failed export (a full disk) leaves a file it replaces.
  if (const int error = files::WriteWholeFile(command.file, text); error != 0) {
    return Failed(err, "cannot write " + command.file + ": " + std::strerror(error));
  }
  return Succeeded(out);
}

int Import(const Command& command, std::ostream& out, std::ostream& err) {
  // No larger file could become part of a hive: it is refused before more of it is held in memory.
  Result<std::string, files::ReadProblem> bytes = files::ReadWholeFileUpTo(command.file, registry::kMaxRegFileSize);
  // Tested first because this problem has a message of its own, while the others are explained by
  // their errno.
  if (!bytes && bytes.error().kind == files::ReadProblem::Kind::TooLarge) {
    return Failed(err, command.file + ": the file is larger than 64 MB, the most a hive can hold");
  }
  if (!bytes) return Failed(err, "cannot read " + command.file + ": " + std::strerror(bytes.error().error));
  // The whole file is parsed before a hive is touched, so a malformed file changes nothing.
  Result<registry::RegFileText, registry::RegFileError> text = registry::RegFileText::Parse(std::move(*bytes));
  if (!text) return Failed(err, command.file + ": " + text.error().Text());
  // Both hives change as one: neither is replaced unless both can be (hive_file.h).
  const registry::HiveFile::Edit merge = [&text](registry::HiveTree& tree) -> Result<bool, registry::RegistryError> {
    return tree.Merge(*text) > 0;  // the keys under the tree's root; checked whole already
  };
  // The same function serves both hives, since each tree picks out the keys under its own root. It
  // returns true only when the merge counted something for that tree.
  const auto merged = registry::HiveFile::ChangeBoth(merge, merge);
  if (!merged) return Failed(err, merged.error().message);
  return Succeeded(out);
}

}  // namespace

// Expects a Command from ParseCommandLine, which has already settled rules such as /f for delete.
int Run(const Command& command, std::ostream& out, std::ostream& err) {
  switch (command.verb) {
    case Command::Verb::Query: return Query(command, out, err);
    case Command::Verb::Add: return Add(command, out, err);
    case Command::Verb::Delete: return Delete(command, out, err);
    case Command::Verb::Export: return Export(command, out, err);
    case Command::Verb::Import: return Import(command, out, err);
  }
  // Reached only when verb holds a value outside the enumeration.
  return kFailed;
}

}  // namespace kuc::kreg
