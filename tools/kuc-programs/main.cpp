// kuc-programs: the list of installed programs, as the desktop's "Add/Remove Programs" would show it,
// and the start of a program's uninstaller.
//
//   kuc-programs list           each entry's display name and uninstall command, a tab between
//   kuc-programs remove NAME    runs the uninstall command of the entry of that display name (or key)
//
// Names are UTF-8 here, Windows-1252 in the registry. Exit status: 0 done, 1 usage or no such entry,
// 2 the uninstall command could not be started.
#include <iostream>
#include <string>
#include <vector>

#include "codepage/cp1252.h"
#include "files/case_fold.h"
#include "installed_programs.h"
#include "shell/shell_open.h"

namespace {

int List() {
  for (const kuc::programs::InstalledProgram& program : kuc::programs::InstalledPrograms()) {
    std::cout << kuc::codepage::Cp1252ToUtf8(program.displayName) << "\t"
              << kuc::codepage::Cp1252ToUtf8(program.uninstallCommand) << "\n";
  }
  return std::cout.flush() ? 0 : 2;
}

int Remove(const std::string& utf8Name) {
  const std::string name = kuc::codepage::Utf8ToCp1252Lossy(utf8Name);
  for (const kuc::programs::InstalledProgram& program : kuc::programs::InstalledPrograms()) {
    if (!kuc::files::EqualsIgnoringCase(program.displayName, name) && !kuc::files::EqualsIgnoringCase(program.key, name)) {
      continue;
    }
    const auto call = kuc::programs::SplitUninstallCommand(program.uninstallCommand);
    if (!call) {
      std::cerr << "kuc-programs: the uninstall command of \"" << utf8Name << "\" names no program\n";
      return 2;
    }
    const int result = kuc::shell::ShellOpen(call->program, call->parameters, "", kuc::shell::kShowNormal);
    if (result > 32) return 0;
    std::cerr << "kuc-programs: cannot start " << kuc::codepage::Cp1252ToUtf8(call->program) << " (error " << result
              << ")\n";
    return 2;
  }
  std::cerr << "kuc-programs: no installed program is called \"" << utf8Name << "\"\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "list") return List();
  if (args.size() == 2 && args[0] == "remove") return Remove(args[1]);
  std::cerr << "usage: kuc-programs list | kuc-programs remove NAME\n";
  return 1;
}
