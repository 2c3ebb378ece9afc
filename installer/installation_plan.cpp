/*
 * Works out what the installation run has to decide and say: the folders to make, the
 * program-group commands, and the words for errors and for the end. The functions keep no state
 * and only return their results; showing, sending or making anything is left to the caller. The
 * wizard asks GroupNameRefusal before it accepts a group name, and CompletionText serves both its
 * layout and its last page.
 */
#include "installer/installation_plan.h"

#include <array>

#include "installer/file_table.h"
#include "installer/installer_texts.h"
#include "installer/replace_text.h"
#include "platform/dde/command_block.h"
#include "platform/files/case_fold.h"

namespace kuc::installer {

// The length test keeps size() - 4 from wrapping, and a bare ".exe" does not count as a program.
bool IsProgram(std::string_view installedName) {
  return installedName.size() > 4 && files::EqualsIgnoringCase(installedName.substr(installedName.size() - 4), ".exe");
}

// The outermost folder comes first, so each parent precedes its child: "C:\A\B" gives "C:\A" and
// "C:\A\B". The search starts at 3, behind "C:\", so a drive root gives an empty list.
std::vector<std::string> FolderLevels(std::string_view destination) {
  const std::string path = CollapseBackslashes(std::string(destination) + "\\");
  std::vector<std::string> levels;
  for (std::size_t i = 3; i < path.size(); ++i) {
    if (path[i] == '\\') levels.push_back(path.substr(0, i));
  }
  return levels;
}

std::string OpenErrorMessage(std::string_view path, bool forOutput) {
  return std::string(texts::kOpenError) + std::string(path) +
         std::string(forOutput ? texts::kOpenForOutput : texts::kOpenForInput) + std::string(texts::kOpenErrorEnd);
}

std::string ExpansionErrorMessage(long code, std::string_view sourcePath, std::string_view destinationPath) {
  // Codes not listed end in the default, which blames the source file; only the message for write
  // trouble names the destination.
  switch (code) {
    case -5:
    case -6:
      return "There is insufficient memory to expand the file " + std::string(sourcePath) +
             ".  Try restarting your computer and running install again.";
    case -2:
    case -4:
      return "There is a problem writing the file " + std::string(destinationPath) +
             ".  Please ensure the destination drive has sufficient free space and is free from errors.  (Try "
             "running ScanDisk)";
    default:
      return "The file " + std::string(sourcePath) + " is invalid." +
             "  Please contact Brevane New Media for assistance.";
  }
}

// The order counts: AddItem adds to the active group, which the lines before it have made or
// chosen. Names go between the quotes unchanged, so the group name must have passed
// GroupNameRefusal.
std::string ProgramGroupCommands(std::string_view groupName, std::string_view pathField) {
  const std::string group(groupName);
  const std::string folder(pathField);
  const std::string withBackslash = folder.ends_with('\\') ? folder : folder + "\\";
  const auto addItem = [&](std::string_view file, std::string_view name) {
    return "[AddItem(\"" + withBackslash + std::string(file) + "\",\"" + std::string(name) + "\",,,,,\"" + folder +
           "\")]\r\n";
  };
  return "[CreateGroup(\"" + group + "\", 0)]\r\n" + "[ShowGroup(\"" + group + "\", 1)]\r\n" +
         addItem("license.txt", "Program License") + addItem("Breva_reg.exe", "Register") +
         addItem("Kavrin_UC.hlp", "Kavrin UC Help") + addItem("Kavrin_UC.exe", "Kavrin Unit Converter");
}

std::optional<std::string> GroupNameRefusal(std::string_view groupName) {
  for (const char c : groupName) {
    // The program-group service's own rule decides what a command can carry; a slash or backslash would
    // besides name a folder inside the menu.
    if (dde::IsQuotableText(std::string_view(&c, 1)) && c != '/' && c != '\\') continue;
    // Such a byte may be unprintable or part of a longer character, so the message does not show
    // it.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) return std::string(texts::kGroupControlCharacter);
    return std::string(texts::kGroupCharacterNotAllowed) + c + std::string(texts::kOneCharacterNotAllowedEnd);
  }
  return std::nullopt;
}

std::string CompletionText(const std::vector<std::string>& skippedFiles, bool iconsFailed) {
  std::string text;
  if (skippedFiles.empty()) {
    text = texts::kCompleteStart;
  } else {
    std::string names;
    for (std::size_t i = 0; i < skippedFiles.size(); ++i) {
      // Three names read "a, b and c", two read "a and b".
      if (i > 0) names += i + 1 == skippedFiles.size() ? " and " : ", ";
      names += skippedFiles[i];
    }
    const bool one = skippedFiles.size() == 1;
    text = std::string(texts::kPartialStart) + std::string(one ? texts::kPartialOneFile : texts::kPartialFiles) +
           names + std::string(one ? texts::kPartialOneFileEnd : texts::kPartialFilesEnd);
  }
  return text + std::string(iconsFailed ? texts::kCompleteNoIcons : texts::kCompleteIcons);
}

}  // namespace kuc::installer
