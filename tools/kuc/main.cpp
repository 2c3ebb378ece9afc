// kuc: the converter's command-line companion, for scripts and for a quick conversion from a shell
// (usage.h says what it takes, data_commands.h and question.h how).
//
// It reads the same data file with the same engine as the converter's windows, in one read for each
// command (or for all the questions of standard input and of the prompt). Arguments and output are
// UTF-8; the data file's texts are Windows-1252. Exit status: 0 success, 1 usage error or unknown
// category or unit, 2 data-file read error or a quantity outside its unit's limits.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter/data/data_file.h"
#include "converter/data/data_file_place.h"
#include "platform/codepage/cp1252.h"
#include "platform/files/paths.h"
#include "platform/locale/decimal_separator.h"
#include "product/product_description.h"
#include "tools/kuc/data_commands.h"
#include "tools/kuc/listing.h"
#include "tools/kuc/output.h"
#include "tools/kuc/prompt.h"
#include "tools/kuc/question.h"
#include "tools/kuc/question_lines.h"
#include "tools/kuc/rates_handoff.h"
#include "tools/kuc/session.h"
#include "tools/kuc/usage.h"

namespace {

using kuc::tool::Command;
using kuc::tool::Output;

// The data file kuc reads when --data names none: the user's own copy when there is one, else the program
// folder's datafile.kcd (data/data_file_place.h).
std::string DataFileInUse() {
  return kuc::data::DataFileInUse(std::filesystem::path(kuc::files::ProgramLinuxPath()).parent_path().string());
}

int Names(const Command& command, const Output& output);

// kuc's commands, each word and what runs it; a question (it begins with a quantity) and no command at
// all are answered after these.
struct Subcommand {
  std::string_view word;
  int (*run)(const Command&, const Output&);
};
constexpr Subcommand kSubcommands[] = {
    {"categories", kuc::tool::Categories}, {"units", kuc::tool::Units},
    {"convert", kuc::tool::Convert},       {"names", Names},
    {"rates", kuc::tool::Rates},
};

int Names(const Command& command, const Output& output) {
  if (command.args.size() != 1 || command.args[0] != "commands") return kuc::tool::NamesOf(command, output);
  std::vector<std::string> words;
  for (const Subcommand& subcommand : kSubcommands) words.emplace_back(subcommand.word);
  kuc::tool::WriteNames(words, output);
  return kuc::tool::kDone;
}

struct Options {
  Command command;
  bool json = false;
  bool help = false;
};

// kuc's own options, wherever they stand before a "--": --data FILE, --json, --help. The first other word
// that is no option is the command word; the rest are the command's.
std::optional<Options> Parse(const std::vector<std::string>& args, std::string& problem) {
  Options options;
  bool ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!ended && arg == "--data") {
      if (i + 1 == args.size()) {
        problem = "--data takes a FILE";
        return std::nullopt;
      }
      options.command.dataPath = args[++i];
      options.command.dataNamed = true;
    } else if (!ended && arg == "--json") {
      options.json = true;
    } else if (!ended && arg == "--help") {
      options.help = true;
    } else if (options.command.name.empty() && (ended || !kuc::tool::IsOption(arg)) && arg != "--") {
      options.command.name = arg;
    } else {
      if (arg == "--") ended = true;
      options.command.args.push_back(arg);
    }
  }
  if (options.command.dataPath.empty()) options.command.dataPath = DataFileInUse();
  options.command.decimalSeparator = kuc::locale::DecimalSeparator();
  return options;
}

// kuc QUANTITY UNIT... [UNIT]: the words make one question.
int ShortForm(const Command& command, const Output& output) {
  std::string typed = command.name;
  bool ended = false;
  for (const std::string& arg : command.args) {
    if (!ended && arg == "--") {
      ended = true;
      continue;
    }
    if (!ended && kuc::tool::IsOption(arg)) return kuc::tool::Usage("unknown option " + arg, output);
    typed += " " + arg;
  }
  const std::optional<std::string> question = kuc::codepage::Utf8ToCp1252(typed);
  if (!question) return kuc::tool::Usage("\"" + typed + "\" holds a character that the data file cannot hold", output);
  auto session = kuc::tool::Session::Open(command.dataPath, command.decimalSeparator);
  if (!session) return output.Report(session.error());
  return (*session)->Ask(*question, output);
}

// No command: the questions of standard input, or on a terminal the prompt.
int Questions(const Command& command, const Output& output) {
  auto session = kuc::tool::Session::Open(command.dataPath, command.decimalSeparator);
  if (!session) return output.Report(session.error());
#ifndef KUC_WITHOUT_PROMPT
  if (::isatty(STDIN_FILENO)) return kuc::tool::RunPrompt(**session, output, command.decimalSeparator);
#endif
  return kuc::tool::AnswerLines(**session, output, STDIN_FILENO);
}

int Run(const Options& options, const Output& output) {
  const Command& command = options.command;
  if (options.help) {
    std::printf("%s\n%s", kuc::tool::kUsage, kuc::tool::kHelp);
    return kuc::tool::kDone;
  }
  for (const Subcommand& subcommand : kSubcommands) {
    if (command.name == subcommand.word) return subcommand.run(command, output);
  }
  if (command.name.empty() && command.args.empty()) return Questions(command, output);
  if (!command.name.empty() && kuc::tool::IsQuestion(command.name, command.decimalSeparator)) {
    return ShortForm(command, output);
  }
  if (command.name.empty()) return kuc::tool::Usage("unknown option " + command.args.front(), output);
  return kuc::tool::Usage("unknown command " + command.name, output);
}

}  // namespace

int main(int argc, char** argv) {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  std::string problem;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::optional<Options> options = Parse(args, problem);
  const Output output(options ? options->json : false);
  if (!options) return kuc::tool::Usage(problem, output);
  const int status = Run(*options, output);
  // An answer that never reached its reader is a failure too (a full disk, a closed pipe).
  if (!output.Written() && status == kuc::tool::kDone) return kuc::tool::kDataError;
  return status;
}
