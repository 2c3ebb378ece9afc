// kreg: the registry's hives from the command line, in the syntax of Windows' reg command (command_line.h),
// for scripts, for tests and for a user who would rather not edit user.reg by hand. Arguments and output
// are UTF-8; the hives' texts are Windows-1252.
#include <iostream>
#include <string>
#include <vector>

#include "platform/codepage/cp1252.h"
#include "platform/registry/hive_reports.h"
#include "product/product_description.h"
#include "tools/kreg/command_line.h"
#include "tools/kreg/commands.h"

int main(int argc, char** argv) {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && (arguments[0] == "/?" || arguments[0] == "-h" || arguments[0] == "--help")) {
    std::cout << kuc::kreg::kUsage;
    return 0;
  }
  kuc::Result<kuc::kreg::Command, std::string> command = kuc::kreg::ParseCommandLine(arguments);
  if (!command) {
    std::cerr << "ERROR: " << command.error() << "\n" << kuc::kreg::kUsage;
    return kuc::kreg::kFailed;
  }
  const int status = kuc::kreg::Run(*command, std::cout, std::cerr);
  for (const std::string& report : kuc::registry::TakeHiveReports()) {
    std::cerr << "kreg: " << kuc::codepage::Cp1252ToUtf8(report) << "\n";
  }
  return status;
}
