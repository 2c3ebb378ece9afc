// The installer's command block for the program-group service ("PROGMAN"): its group made and shown,
// then an item for each of the four files it puts in the menu, one command a line.
//
//   kInstallerBlock                                    the default group and folder, as the installer sends it
//   InstallerBlock("Kavrin", "C:\\Kavrin\\")            another group and folder; a trailing backslash is kept
//                                                      as the folder's and not doubled before a file name
#pragma once

#include <string>

namespace kuc::test {

inline const std::string kInstallerBlock =
    "[CreateGroup(\"Kavrin Unit Converter v1.5\", 0)]\r\n"
    "[ShowGroup(\"Kavrin Unit Converter v1.5\", 1)]\r\n"
    "[AddItem(\"C:\\Program Files\\Kavrin_UC\\license.txt\",\"Program License\",,,,,\"C:\\Program "
    "Files\\Kavrin_UC\")]\r\n"
    "[AddItem(\"C:\\Program Files\\Kavrin_UC\\Breva_reg.exe\",\"Register\",,,,,\"C:\\Program Files\\Kavrin_UC\")]\r\n"
    "[AddItem(\"C:\\Program Files\\Kavrin_UC\\Kavrin_UC.hlp\",\"Kavrin UC Help\",,,,,\"C:\\Program "
    "Files\\Kavrin_UC\")]\r\n"
    "[AddItem(\"C:\\Program Files\\Kavrin_UC\\Kavrin_UC.exe\",\"Kavrin Unit Converter\",,,,,\"C:\\Program "
    "Files\\Kavrin_UC\")]\r\n";

inline std::string InstallerBlock(const std::string& group, const std::string& folder) {
  const std::string folderWithBackslash = folder.ends_with('\\') ? folder : folder + "\\";
  const auto item = [&](const std::string& file, const std::string& name) {
    return "[AddItem(\"" + folderWithBackslash + file + "\",\"" + name + "\",,,,,\"" + folder + "\")]\r\n";
  };
  return "[CreateGroup(\"" + group + "\", 0)]\r\n[ShowGroup(\"" + group + "\", 1)]\r\n" +
         item("license.txt", "Program License") + item("Breva_reg.exe", "Register") +
         item("Kavrin_UC.hlp", "Kavrin UC Help") + item("Kavrin_UC.exe", "Kavrin Unit Converter");
}

}  // namespace kuc::test
