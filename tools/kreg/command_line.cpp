#include "tools/kreg/command_line.h"

#include "platform/codepage/cp1252.h"
#include "platform/files/case_fold.h"

namespace kuc::kreg {
namespace {

using files::EqualsIgnoringCase;
using Verb = Command::Verb;

// The size is compared first, so argument[0] is never read from an empty argument.
bool IsSwitch(const std::string& argument, std::string_view name) {
  return argument.size() == name.size() + 1 && (argument[0] == '/' || argument[0] == '-') &&
         EqualsIgnoringCase(std::string_view(argument).substr(1), name);
}

std::optional<Verb> VerbOf(const std::string& word) {
  if (EqualsIgnoringCase(word, "query")) return Verb::Query;
  if (EqualsIgnoringCase(word, "add")) return Verb::Add;
  if (EqualsIgnoringCase(word, "delete")) return Verb::Delete;
  if (EqualsIgnoringCase(word, "export")) return Verb::Export;
  if (EqualsIgnoringCase(word, "import")) return Verb::Import;
  return std::nullopt;
}

// Key names, value names and data go through here; file names do not, since they stay Linux paths.
Result<std::string, std::string> InCodePage(const std::string& argument) {
  std::optional<std::string> text = codepage::Utf8ToCp1252(argument);
  if (!text) return Fail("\"" + argument + "\" holds a character that the registry's code page (Windows-1252) lacks");
  return std::move(*text);
}

// Returns nullopt when the key is good. "HKCU\Software\X" splits at index 4 into the root "HKCU"
// and the path "Software\X"; a bare "HKCU" has no backslash, so the whole text is the root name
// and keyPath stays empty.
std::optional<std::string> ParseKey(const std::string& key, Command& command) {
  Result<std::string, std::string> text = InCodePage(key);
  if (!text) return text.error();
  const std::size_t slash = text->find('\\');
  const std::optional<registry::RootKey> root = registry::ParseRootName(std::string_view(*text).substr(0, slash));
  if (!root) return "invalid key name \"" + key + "\": it must begin with HKCU or HKLM";
  command.root = *root;
  if (slash != std::string::npos) command.keyPath = registry::SplitKeyPath(std::string_view(*text).substr(slash + 1));
  // Lengths are measured after the conversion, where a character is one byte, so "é" counts once
  // and not twice.
  for (const std::string& name : command.keyPath) {
    if (name.size() > registry::kMaxKeyNameLength) return "a key name is longer than 255 characters";
  }
  return std::nullopt;
}

std::optional<registry::ValueType> TypeOf(const std::string& name) {
  if (EqualsIgnoringCase(name, "REG_SZ")) return registry::ValueType::String;
  if (EqualsIgnoringCase(name, "REG_EXPAND_SZ")) return registry::ValueType::ExpandString;
  if (EqualsIgnoringCase(name, "REG_DWORD")) return registry::ValueType::Integer;
  return std::nullopt;
}

// The switches after the operands: which are allowed depends on the verb.
std::optional<std::string> ParseSwitches(const std::vector<std::string>& args, std::size_t i, Command& command) {
  const bool query = command.verb == Verb::Query;
  const bool add = command.verb == Verb::Add;
  const bool remove = command.verb == Verb::Delete;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasOperand = i + 1 < args.size();
    // A switch that lacks its operand matches no branch and ends as an unexpected argument, as
    // does a second /v or /ve. The operand is taken as it stands, even when it begins with a
    // slash.
    if ((query || add || remove) && IsSwitch(arg, "v") && hasOperand && !command.valueName) {
      Result<std::string, std::string> name = InCodePage(args[++i]);
      if (!name) return name.error();
      command.valueName = *name;
    } else if ((query || add || remove) && IsSwitch(arg, "ve") && !command.valueName) {
      // An empty name is still a name: it selects the default value, while nullopt means that no
      // value was named.
      command.valueName = "";
    } else if (remove && IsSwitch(arg, "va") && !command.valueName) {
      command.allValues = true;
    } else if (query && IsSwitch(arg, "s")) {
      command.recursive = true;
    } else if (add && IsSwitch(arg, "t") && hasOperand) {
      const std::optional<registry::ValueType> type = TypeOf(args[++i]);
      // The index has already moved on, so args[i] is the type's name here, not /t.
      if (!type) return "unsupported type \"" + args[i] + "\": kreg writes REG_SZ, REG_EXPAND_SZ and REG_DWORD";
      command.type = *type;
    } else if (add && IsSwitch(arg, "d") && hasOperand) {
      Result<std::string, std::string> data = InCodePage(args[++i]);
      if (!data) return data.error();
      command.data = *data;
    } else if ((add || remove) && IsSwitch(arg, "f")) {
      command.force = true;
    } else if (command.verb == Verb::Export && IsSwitch(arg, "y")) {
      command.force = true;
    } else {
      return "unexpected argument \"" + arg + "\"";
    }
  }
  // Needed for "/va /v X"; in the order "/v X /va" the loop has already refused /va.
  if (command.allValues && command.valueName) return "/va cannot go with /v or /ve";
  // Delete itself does not look at force, so this check is what stops a deletion without /f.
  if (remove && !command.force) return "kreg delete asks no questions: add /f to delete";
  return std::nullopt;
}

}  // namespace

Result<Command, std::string> ParseCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return Fail(std::string("no command given"));
  const std::optional<Verb> verb = VerbOf(args[0]);
  if (!verb) return Fail("unknown command \"" + args[0] + "\"");
  Command command;
  command.verb = *verb;
  std::size_t i = 1;
  // Import names no key, because the file's own keys say where its values go.
  if (*verb == Verb::Import) {
    if (args.size() != 2) return Fail(std::string("import takes one FILE"));
    command.file = args[1];
    return command;
  }
  if (i >= args.size()) return Fail(std::string("a KEY is needed"));
  if (std::optional<std::string> problem = ParseKey(args[i++], command)) return Fail(std::move(*problem));
  if (*verb == Verb::Export) {
    if (i >= args.size()) return Fail(std::string("export takes KEY and FILE"));
    // FILE is taken before the switches are read, so /y can only follow it.
    command.file = args[i++];
  }
  if (std::optional<std::string> problem = ParseSwitches(args, i, command)) return Fail(std::move(*problem));
  return command;
}

}  // namespace kuc::kreg
