// kuc: the converter's command-line companion, for scripts and for checking conversions.
//
//   kuc [--data FILE] categories
//   kuc [--data FILE] units CATEGORY
//   kuc [--data FILE] convert [--clipboard] QUANTITY CATEGORY UNIT
//
// It reads the same data file with the same engine as the converter's windows. Arguments and output are
// UTF-8; the data file's texts are Windows-1252. Exit status: 0 success, 1 usage error or unknown
// category or unit, 2 data-file read error (its message on standard error).
#include <iostream>
#include <optional>
#include <variant>
#include <string>
#include <vector>

#include "codepage/cp1252.h"
#include "controls/decimal_text.h"
#include "data/data_file.h"
#include "data/data_file_reader.h"
#include "data/engine.h"
#include "data/wording.h"
#include "files/paths.h"
#include "locale/decimal_separator.h"

namespace {

using kuc::codepage::Cp1252ToUtf8;

constexpr int kUsageError = 1;
constexpr int kReadError = 2;

constexpr const char* kUsage =
    "usage: kuc [--data FILE] categories\n"
    "       kuc [--data FILE] units CATEGORY\n"
    "       kuc [--data FILE] convert [--clipboard] QUANTITY CATEGORY UNIT\n";

struct Command {
  std::string dataPath;  // Windows form
  std::string name;
  bool clipboard = false;
  std::vector<std::string> operands;  // Windows-1252
};

int Usage(const std::string& problem) {
  if (!problem.empty()) std::cerr << "kuc: " << problem << "\n";
  std::cerr << kUsage;
  return kUsageError;
}

int ReadFailure(const kuc::data::DataFileError& error) {
  std::cerr << Cp1252ToUtf8(error.message) << "\n";
  return kReadError;
}

// Options come before the operands; "--" ends them, and an argument such as "-40" is an operand.
std::optional<Command> Parse(const std::vector<std::string>& args, std::string& problem) {
  Command command;
  std::size_t i = 0;
  bool optionsEnded = false;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-' &&
                          !(arg[1] >= '0' && arg[1] <= '9') && arg[1] != '.' && arg[1] != ',';
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (isOption && arg == "--data" && i + 1 < args.size()) {
      command.dataPath = kuc::files::ToWindowsPath(args[++i]);
    } else if (isOption && arg == "--clipboard" && command.name == "convert") {
      command.clipboard = true;
    } else if (isOption) {
      problem = "unknown option " + arg;
      return std::nullopt;
    } else if (command.name.empty()) {
      command.name = arg;
    } else {
      const std::optional<std::string> operand = kuc::codepage::Utf8ToCp1252(arg);
      if (!operand) {
        problem = "\"" + arg + "\" holds a character that the data file cannot hold";
        return std::nullopt;
      }
      command.operands.push_back(*operand);
    }
  }
  if (command.dataPath.empty()) command.dataPath = kuc::data::DataFilePath();
  return command;
}

// The first category named name, as its place in file order; nothing when there is none.
std::optional<int> FindCategory(const std::vector<std::string>& names, const std::string& name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

int Categories(const Command& command) {
  if (!command.operands.empty()) return Usage("categories takes no operand");
  const kuc::data::CategoryNames read = kuc::data::ReadCategories(command.dataPath);
  for (const std::string& name : read.names) std::cout << Cp1252ToUtf8(name) << "\n";
  std::cout.flush();
  return read.error ? ReadFailure(*read.error) : 0;
}

// The units of the category, or the exit status of the failure (reported here).
std::variant<std::vector<kuc::data::UnitEntry>, int> UnitsOf(const Command& command, const std::string& category) {
  const kuc::data::CategoryNames read = kuc::data::ReadCategories(command.dataPath);
  const std::optional<int> place = FindCategory(read.names, category);
  if (!place) {
    if (read.error) return ReadFailure(*read.error);
    std::cerr << "kuc: unknown category \"" << Cp1252ToUtf8(category) << "\"; kuc categories lists them\n";
    return kUsageError;
  }
  auto units = kuc::data::ReadUnits(command.dataPath, category, *place);
  if (!units) return ReadFailure(units.error());
  return std::move(*units);
}

int Units(const Command& command) {
  if (command.operands.size() != 1) return Usage("units takes one CATEGORY");
  auto units = UnitsOf(command, command.operands[0]);
  if (const int* status = std::get_if<int>(&units)) return *status;
  for (const kuc::data::UnitEntry& unit : std::get<0>(units)) {
    std::cout << unit.position << "\t" << Cp1252ToUtf8(unit.name) << "\t"
              << Cp1252ToUtf8(kuc::data::Plural(unit.name, 2)) << "\t" << unit.minValue << "\t" << unit.maxValue
              << "\n";
  }
  return 0;
}

int Convert(const Command& command) {
  if (command.operands.size() != 3) return Usage("convert takes QUANTITY CATEGORY UNIT");
  const char separator = kuc::locale::DecimalSeparator();
  const std::optional<double> quantity = kuc::controls::ParseDecimal(command.operands[0], separator);
  if (!quantity) return Usage("\"" + Cp1252ToUtf8(command.operands[0]) + "\" is not a quantity");
  const std::string& category = command.operands[1];
  const std::string& unitName = command.operands[2];

  auto units = UnitsOf(command, category);
  if (const int* status = std::get_if<int>(&units)) return *status;
  const kuc::data::UnitEntry* source = nullptr;
  for (const kuc::data::UnitEntry& unit : std::get<0>(units)) {
    if (kuc::data::Plural(unit.name, 2) == unitName || unit.name == unitName) {
      source = &unit;
      break;
    }
  }
  if (!source) {
    std::cerr << "kuc: unknown unit \"" << Cp1252ToUtf8(unitName) << "\" in \"" << Cp1252ToUtf8(category)
              << "\"; kuc units lists them\n";
    return kUsageError;
  }
  const auto lines = kuc::data::ConvertCategory(command.dataPath, source->position, category, *quantity, separator);
  if (!lines) return ReadFailure(lines.error());
  std::cout << Cp1252ToUtf8(kuc::data::ResultSentence(category, *quantity, source->name, separator)) << "\n";
  for (const std::string& line : *lines) {
    std::cout << Cp1252ToUtf8(command.clipboard ? kuc::data::ClipboardText(line) : line) << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string problem;
  const std::optional<Command> command = Parse(std::vector<std::string>(argv + 1, argv + argc), problem);
  if (!command) return Usage(problem);
  int status = 0;
  if (command->name == "categories") {
    status = Categories(*command);
  } else if (command->name == "units") {
    status = Units(*command);
  } else if (command->name == "convert") {
    status = Convert(*command);
  } else {
    status = Usage(command->name.empty() ? "" : "unknown command " + command->name);
  }
  std::cout.flush();
  return status;
}
