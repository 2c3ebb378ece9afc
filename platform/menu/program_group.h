// A program group and its items as Program Manager keeps them: Windows-1252 texts, the command line a
// Windows-form path ("C:\Program Files\Example\Writer.exe"), the working folder one too.
#pragma once

#include <string>
#include <vector>

namespace kuc::menu {

struct ProgramItem {
  std::string name;
  std::string commandLine;
  std::string workingFolder;

  bool operator==(const ProgramItem&) const = default;
};

struct ProgramGroup {
  std::string name;
  std::vector<ProgramItem> items;

  bool operator==(const ProgramGroup&) const = default;
};

}  // namespace kuc::menu
