/*
 * Builds the argument list for kuc-rates, with --data ahead of the command's words, and replaces
 * the running process with it.
 */
#include "tools/kuc/rates_handoff.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/codepage/cp1252.h"
#include "platform/files/paths.h"

namespace kuc::tool {

int Rates(const Command& command, const Output& output) {
  const std::string program = (std::filesystem::path(files::ProgramLinuxPath()).parent_path() / "kuc-rates").string();
  std::vector<std::string> words = {program};
  if (command.dataNamed) words.insert(words.end(), {"--data", command.dataPath});
  words.push_back(command.name);
  words.insert(words.end(), command.args.begin(), command.args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so the list must be complete before they are
  // taken; a later insertion could move them.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  // A successful execv does not return, so reaching this point already means failure.
  Refusal refusal;
  refusal.status = kDataError;
  refusal.message = codepage::Utf8ToCp1252Lossy("cannot start " + program + ": " + std::strerror(errno));
  return output.Report(refusal);
}

}  // namespace kuc::tool
