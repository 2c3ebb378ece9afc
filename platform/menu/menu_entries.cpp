/*
 * Turns program items and groups into the text of desktop entries, directory entries and merged
 * menus, and reads the entries back. On the way out, the ending of an item's command line decides
 * its kind, its Windows paths become Linux paths and the resulting words are quoted into Exec; the
 * first step that fails ends the work with a message. The Windows command line and folder are also
 * stored under the product's own keys, and reading takes them from there, never from Exec or Path.
 */
#include "platform/menu/menu_entries.h"

#include <glib.h>

#include <cctype>
#include <cstdlib>

#include "platform/base/product.h"
#include "platform/codepage/cp1252.h"
#include "platform/files/case_fold.h"
#include "platform/files/paths.h"
#include "platform/menu/exec_line.h"
#include "platform/menu/key_file.h"

namespace kuc::menu {
namespace {

enum class ItemKind { Program, HelpFile, Text };

// The size test comes first, so the three characters exist when they are read; "C:\" is the
// shortest path accepted. The cast matters because isalpha is undefined for negative char values.
bool IsFullPath(std::string_view path) {
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '\\';
}

// Only the end of the whole string counts, so "C:\APP\RUN.EXE /X", with an argument after the
// program, has no kind.
std::optional<ItemKind> KindOf(std::string_view commandLine) {
  const std::string folded = files::FoldCase(commandLine);
  if (folded.ends_with(".EXE")) return ItemKind::Program;
  if (folded.ends_with(".HLP")) return ItemKind::HelpFile;
  if (folded.ends_with(".TXT")) return ItemKind::Text;
  return std::nullopt;
}

Result<std::string, std::string> LinuxPathOf(const std::string& windowsPath) {
  if (!IsFullPath(windowsPath)) return Fail("\"" + windowsPath + "\" is not a full path");
  std::optional<std::string> path = files::ToLinuxPath(windowsPath);
  if (!path) return Fail("\"" + windowsPath + "\" is on a drive that is not mapped");
  // Key files hold UTF-8, so a path in other bytes is refused here before it can reach an entry.
  if (!g_utf8_validate(path->data(), static_cast<gssize>(path->size()), nullptr)) {
    return Fail("\"" + windowsPath + "\" maps to a name that is not UTF-8");
  }
  while (path->size() > 1 && path->ends_with('/')) path->pop_back();
  return *path;
}

std::string IconOf(ItemKind kind) {
  switch (kind) {
    case ItemKind::Program: return "application-x-executable";
    case ItemKind::HelpFile: return "help-browser";
    case ItemKind::Text: return "text-x-generic";
  }
  return {};
}

// Escapes what element text needs; quotes stay as they are, so the result does not suit an
// attribute value.
std::string XmlEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// The product's own keys of an entry: "X-Example-" and the key's name.
std::string OwnKey(const char* name) { return Product().menuKeyPrefix + name; }

std::optional<std::string> Cp1252Value(const KeyFile& file, const std::string& key) {
  const std::optional<std::string> value = file.Get(key);
  if (!value) return std::nullopt;
  return codepage::Utf8ToCp1252(*value);
}

}  // namespace

Result<std::vector<std::string>, std::string> ItemCommand(const ProgramItem& item) {
  const std::optional<ItemKind> kind = KindOf(item.commandLine);
  if (!kind) return Fail("\"" + item.commandLine + "\" is not a program, a help file or a text file");
  const Result<std::string, std::string> target = LinuxPathOf(item.commandLine);
  if (!target) return Fail(target.error());
  switch (*kind) {
    case ItemKind::Program: return std::vector<std::string>{*target};
    case ItemKind::Text: return std::vector<std::string>{"xdg-open", *target};
    case ItemKind::HelpFile: {
      // The product's program beside the help file shows it in its help viewer, given this option.
      const ProductDescription& product = Product();
      // The viewer is looked for in the help file's own folder, not in the item's working folder.
      const Result<std::string, std::string> viewer =
          LinuxPathOf(files::AppendFileName(files::FolderOf(item.commandLine), product.helpViewer));
      if (!viewer) return Fail(viewer.error());
      return std::vector<std::string>{*viewer, product.helpViewerOption, *target};
    }
  }
  return Fail(std::string("unknown kind of item"));
}

// Puts up to two wrappers before the command, env outermost. The variable is passed on inside the
// entry because a desktop starting it later need not have this process's environment.
std::vector<std::string> LaunchWords(const std::vector<std::string>& command) {
  std::vector<std::string> words;
  const std::string& variable = Product().prefixVariable;
  if (const char* prefix = std::getenv(variable.c_str()); prefix && *prefix) {
    words = {"env", variable + "=" + files::PrefixFolder()};
  }
  // env would take a program path holding "=" for an assignment, so the shell stands in as the
  // program. For {"/a=b", "x"} the shell gets "/a=b" as $0 and "x" in $@, and exec replaces it
  // with that program.
  if (!command.empty() && command.front().find_first_of("%=") != std::string::npos) {
    words.insert(words.end(), {"/bin/sh", "-c", "exec \"$0\" \"$@\""});
  }
  words.insert(words.end(), command.begin(), command.end());
  return words;
}

Result<std::string, std::string> DesktopEntryText(const ProgramItem& item) {
  const Result<std::vector<std::string>, std::string> command = ItemCommand(item);
  if (!command) return Fail(command.error());
  KeyFile file;
  file.Set("Type", "Application");
  file.Set("Version", "1.0");
  file.Set("Name", codepage::Cp1252ToUtf8(item.name));
  file.Set("Exec", ExecLine(LaunchWords(*command)));
  if (!item.workingFolder.empty()) {
    const Result<std::string, std::string> folder = LinuxPathOf(item.workingFolder);
    if (!folder) return Fail(folder.error());
    file.Set("Path", *folder);
  }
  // ItemCommand has succeeded by now, which it does only when KindOf gives a kind, so the
  // dereference holds.
  file.Set("Icon", IconOf(*KindOf(item.commandLine)));
  file.Set("Terminal", "false");
  file.Set(OwnKey("Command"), codepage::Cp1252ToUtf8(item.commandLine));
  // Written even when the folder is empty and Path is left out, since ReadDesktopEntry rejects an
  // entry lacking this key.
  file.Set(OwnKey("Directory"), codepage::Cp1252ToUtf8(item.workingFolder));
  return file.Text();
}

std::string DirectoryEntryText(const std::string& groupName) {
  KeyFile file;
  file.Set("Type", "Directory");
  file.Set("Version", "1.0");
  file.Set("Name", codepage::Cp1252ToUtf8(groupName));
  file.Set("Icon", "folder");
  // ReadDirectoryEntry takes the group's name from this key and ignores Name.
  file.Set(OwnKey("Group"), codepage::Cp1252ToUtf8(groupName));
  return file.Text();
}

// The stem names both the submenu and its directory file: "Tools" refers to "Tools.directory", so
// the directory entry must be stored under that name.
std::string MergedMenuText(const std::string& groupStem, const std::vector<std::string>& itemFiles) {
  std::string text =
      "<Menu>\n"
      "  <Name>Applications</Name>\n"
      "  <Menu>\n"
      "    <Name>" +
      XmlEscaped(groupStem) +
      "</Name>\n"
      "    <Directory>" +
      XmlEscaped(groupStem) + ".directory</Directory>\n";
  if (!itemFiles.empty()) {
    text += "    <Include>\n";
    for (const std::string& file : itemFiles) text += "      <Filename>" + XmlEscaped(file) + "</Filename>\n";
    text += "    </Include>\n";
  }
  text += "  </Menu>\n</Menu>\n";
  return text;
}

std::optional<ProgramItem> ReadDesktopEntry(std::string_view text) {
  const Result<KeyFile, std::string> file = KeyFile::Parse(text);
  // A missing Type compares unequal to the text, so it is rejected like a wrong one.
  if (!file || file->Get("Type") != "Application") return std::nullopt;
  std::optional<std::string> name = Cp1252Value(*file, "Name");
  std::optional<std::string> commandLine = Cp1252Value(*file, OwnKey("Command"));
  std::optional<std::string> workingFolder = Cp1252Value(*file, OwnKey("Directory"));
  if (!name || !commandLine || !workingFolder) return std::nullopt;
  return ProgramItem{std::move(*name), std::move(*commandLine), std::move(*workingFolder)};
}

std::optional<std::string> ReadDirectoryEntry(std::string_view text) {
  const Result<KeyFile, std::string> file = KeyFile::Parse(text);
  if (!file || file->Get("Type") != "Directory") return std::nullopt;
  return Cp1252Value(*file, OwnKey("Group"));
}

}  // namespace kuc::menu
