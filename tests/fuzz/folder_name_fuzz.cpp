// Fuzz target: the installer's folder-name check and group-name rule on any typed text. An accepted
// folder is a normalised full name: its drive, a backslash, only allowed characters, no doubled
// backslash, no "." or ".." step, within the length rules. A group name that is not refused yields six
// command lines, each one bracketed command.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "installer/folder_name_check.h"
#include "installer/installation_plan.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static std::string prefix = [] {
    char pattern[] = "/tmp/kuc-fuzz-prefix-XXXXXX";
    return std::string(::mkdtemp(pattern) ? pattern : "");
  }();
  if (prefix.empty()) return 1;
  ::setenv("KUC_PREFIX", prefix.c_str(), 1);
  std::atexit([] {
    std::error_code error;
    std::filesystem::remove_all(prefix, error);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kuc::installer;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const FolderCheck check = CheckFolderName(text, {'C', "C:\\"});
  if (!check.refusal) {
    const std::string& c = check.candidate;
    Check(c.size() >= 3 && c[1] == ':' && c[2] == '\\');
    Check(c.find("\\\\") == std::string::npos);
    Check(c.find("\\.\\") == std::string::npos);
    Check(c.find("\\..\\") == std::string::npos);
    Check(LengthRulesHold(c));
    Check(DisallowedCharacters(c).empty());
  }
  if (!GroupNameRefusal(text)) {
    const std::string block = ProgramGroupCommands(text, check.refusal ? "C:\\K" : check.candidate);
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = block.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    Check(lines == 6);
    Check(block.starts_with("[CreateGroup(\""));
  }
  return 0;
}
