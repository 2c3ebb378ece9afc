// kuc-programs: the list of installed programs, as the desktop's "Add/Remove Programs" would show it,
// and the start of a program's uninstaller.
//
//   kuc-programs list                 each entry's display name and uninstall command, a tab between
//   kuc-programs remove NAME          runs the uninstall command of the one entry of that display name
//                                     (or key name)
//   kuc-programs remove --key KEY     runs the uninstall command of the entry of that key name
//
// When several entries answer to NAME (a second entry under the product's display name, say), nothing
// is started: the message lists their key names, one a line, for --key to choose. The uninstaller is
// started only when it is a regular file, never through a symbolic link, whatever that points at.
//
// Names are UTF-8 here, Windows-1252 in the registry. Exit status: 0 done, 1 usage, no such entry or
// several, 2 the uninstall command could not be started.
#include <iostream>
#include <string>
#include <vector>

#include "platform/codepage/cp1252.h"
#include "platform/files/file_system.h"
#include "platform/shell/shell_open.h"
#include "product/product_description.h"
#include "tools/kuc-programs/installed_programs.h"

namespace {

using kuc::programs::InstalledProgram;

constexpr int kUsageError = 1;
constexpr int kNotStarted = 2;

std::string Utf8(const std::string& cp1252) { return kuc::codepage::Cp1252ToUtf8(cp1252); }

// A name as a message quotes it: its control characters, quotes and backslashes escaped, so that a key
// holding a line break or a terminal's escape reads as what it is.
std::string Quoted(const std::string& utf8) {
  std::string quoted = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

int List() {
  for (const InstalledProgram& program : kuc::programs::InstalledPrograms()) {
    std::cout << Utf8(program.displayName) << "\t" << Utf8(program.uninstallCommand) << "\n";
  }
  return std::cout.flush() ? 0 : kNotStarted;
}

int Start(const InstalledProgram& program) {
  const auto call = kuc::programs::SplitUninstallCommand(program.uninstallCommand);
  if (!call) {
    std::cerr << "kuc-programs: the uninstall command of " << Quoted(Utf8(program.key)) << " names no program\n";
    return kNotStarted;
  }
  if (!kuc::files::IsPlainFile(call->program)) {
    std::cerr << "kuc-programs: " << Quoted(Utf8(call->program))
              << " is not a program file (missing, or a link, a folder or a device); it is not started\n";
    return kNotStarted;
  }
  const int result = kuc::shell::ShellOpen(call->program, call->parameters, "", kuc::shell::kShowNormal);
  if (result > 32) return 0;
  std::cerr << "kuc-programs: cannot start " << Quoted(Utf8(call->program)) << " (error " << result << ")\n";
  return kNotStarted;
}

int Remove(const std::string& utf8Name, bool byKey) {
  const std::string name = kuc::codepage::Utf8ToCp1252Lossy(utf8Name);
  const std::vector<InstalledProgram> matching =
      kuc::programs::MatchingPrograms(kuc::programs::InstalledPrograms(), name, byKey);
  if (matching.size() == 1) return Start(matching.front());
  if (matching.empty()) {
    std::cerr << "kuc-programs: no installed program " << (byKey ? "has the key " : "is called ") << Quoted(utf8Name)
              << "\n";
    return kUsageError;
  }
  std::cerr << "kuc-programs: " << matching.size() << " installed programs are called " << Quoted(utf8Name)
            << "; nothing was started. Choose one by its key with kuc-programs remove --key KEY:\n";
  for (const InstalledProgram& program : matching) std::cerr << "  " << Quoted(Utf8(program.key)) << "\n";
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "list") return List();
  if (args.size() == 2 && args[0] == "remove" && args[1] != "--key") return Remove(args[1], false);
  if (args.size() == 3 && args[0] == "remove" && args[1] == "--key") return Remove(args[2], true);
  std::cerr << "usage: kuc-programs list | kuc-programs remove NAME | kuc-programs remove --key KEY\n";
  return kUsageError;
}
