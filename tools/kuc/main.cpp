// kuc: the converter's command-line companion, for scripts and for checking conversions.
//
//   kuc [--data FILE] categories
//   kuc [--data FILE] units CATEGORY
//   kuc [--data FILE] convert [--clipboard] QUANTITY CATEGORY UNIT [--to UNIT]
//   kuc [--data FILE] QUANTITY FROM [TO]          (short_form.h)
//   kuc rates update [--from URL] [--ca-file FILE] [--data FILE]   (rates_update_command.h)
//   kuc --help
//
// It reads the same data file with the same engine as the converter's windows, opened and read once for
// each command. Names are found without regard to case, a unit by its singular or plural form as well
// ("26.2 length Miles --to km" fails only on "km", and suggests the nearest names). Arguments and
// output are UTF-8; the data file's texts are Windows-1252. Exit status: 0 success, 1 usage error or
// unknown category or unit, 2 data-file read error (its message on standard error).
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "codepage/cp1252.h"
#include "controls/decimal_text.h"
#include "data/data_file.h"
#include "data/data_file_place.h"
#include "data/data_file_reader.h"
#include "data/data_file_snapshot.h"
#include "data/engine.h"
#include "data/wording.h"
#include "files/paths.h"
#include "files/read_only_file.h"
#include "locale/decimal_separator.h"
#include "name_match.h"
#include "rates_update_command.h"
#include "short_form.h"

namespace {

using kuc::codepage::Cp1252ToUtf8;

constexpr int kUsageError = 1;
constexpr int kReadError = 2;

constexpr const char* kUsage =
    "usage: kuc [--data FILE] categories\n"
    "       kuc [--data FILE] units CATEGORY\n"
    "       kuc [--data FILE] convert [--clipboard] QUANTITY CATEGORY UNIT [--to UNIT]\n"
    "       kuc [--data FILE] QUANTITY FROM [TO]\n"
    "       kuc rates update [--from URL] [--ca-file FILE] [--data FILE]\n"
    "       kuc --help\n";

constexpr const char* kHelp =
    "Converts a quantity into every unit of its category, as the converter's output window shows it.\n"
    "\n"
    "  categories           the category names, in file order\n"
    "  units CATEGORY       each unit's record position, name, list name, lowest and highest quantity\n"
    "  convert QUANTITY CATEGORY UNIT\n"
    "                       the result sentence and every result line (name|value)\n"
    "    --clipboard        each line as a click on its icon copies it (\"0.3048 metres\")\n"
    "    --to UNIT          only that unit's line, as copied (\"42.16481 kilometres\")\n"
    "  QUANTITY FROM [TO]   every line of FROM's category as copied, or TO's line only\n"
    "                       (kuc 60 mph km/h); units by name, bracket symbol (TB) or alias (degF)\n"
    "  rates update         the day's euro reference exchange rates fetched over HTTPS (from the\n"
    "                       European Central Bank, or --from URL; --ca-file FILE: the only\n"
    "                       certificate authorities trusted) and taken into the data file\n"
    "  --data FILE          another data file than the program folder's datafile.kcd\n"
    "\n"
    "Names are found without regard to case, units by their singular or plural form too\n"
    "(kuc convert 26.2 length miles --to kilometres). The quantity uses the locale's decimal separator.\n"
    "Exit status: 0 done, 1 usage error or unknown name, 2 data-file error (or rates not fetched or\n"
    "not taken).\n";

struct Command {
  std::string dataPath;  // a Linux path, as given: no drive is looked up for it
  std::string name;
  bool help = false;
  bool clipboard = false;
  std::optional<std::string> target;  // --to: the one unit to show, Windows-1252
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

// The data file read without --data: the program folder's.
std::string ProgramFolder() { return std::filesystem::path(kuc::files::ProgramLinuxPath()).parent_path().string(); }
std::string DefaultDataPath() { return kuc::data::DataFileInUse(ProgramFolder()); }

// Options come before the operands; "--" ends them, and an argument such as "-40" is an operand.
std::optional<Command> Parse(const std::vector<std::string>& args, std::string& problem) {
  Command command;
  std::size_t i = 0;
  bool optionsEnded = false;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9') &&
                          arg[1] != '.' && arg[1] != ',';
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (isOption && arg == "--data" && i + 1 < args.size()) {
      command.dataPath = args[++i];
    } else if (isOption && arg == "--help") {
      command.help = true;
    } else if (isOption && arg == "--clipboard" && command.name == "convert") {
      command.clipboard = true;
    } else if (isOption && arg == "--to" && command.name == "convert" && i + 1 < args.size()) {
      command.target = kuc::codepage::Utf8ToCp1252(args[++i]);
      if (!command.target) {
        problem = "\"" + args[i] + "\" holds a character that the data file cannot hold";
        return std::nullopt;
      }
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
  if (command.dataPath.empty()) command.dataPath = DefaultDataPath();
  return command;
}

// The data file, opened and read once for the whole command; or the exit status of its failure
// (reported here).
std::variant<kuc::data::DataFileSnapshot, int> ReadDataFile(const Command& command) {
  const auto file = kuc::files::ReadOnlyFile::OpenLinuxPath(command.dataPath);
  if (!file) return ReadFailure(kuc::data::MakeError(kuc::data::ReadError::OpenFailed, file.error()));
  return kuc::data::DataFileSnapshot::Of(*file);
}

// "; did you mean "a" or "b"?" for the names nearest to typed, or otherwise.
std::string Suggestion(const std::vector<std::string>& candidates, const std::string& typed,
                       const std::string& otherwise) {
  const std::vector<std::string> nearest = kuc::tool::NearestNames(candidates, typed);
  if (nearest.empty()) return otherwise;
  std::string text = "; did you mean ";
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    if (i > 0) text += i + 1 == nearest.size() ? " or " : ", ";
    text += "\"" + Cp1252ToUtf8(nearest[i]) + "\"";
  }
  return text + "?";
}

// The unit the user named, or the exit status of the failure (reported here).
std::variant<const kuc::data::UnitEntry*, int> FindUnit(const std::vector<kuc::data::UnitEntry>& units,
                                                        const std::string& typed, const std::string& category) {
  std::vector<std::string> forms;
  std::vector<std::string> listed;  // the names as the unit list shows them, for suggestions
  for (const kuc::data::UnitEntry& unit : units) {
    for (std::string& form : kuc::tool::UnitForms(unit.name)) forms.push_back(std::move(form));
    listed.push_back(kuc::data::Plural(unit.name, 2));
  }
  const std::size_t found = kuc::tool::FindName(forms, typed);
  if (found < forms.size()) return &units[found / 3];
  std::cerr << "kuc: unknown unit \"" << Cp1252ToUtf8(typed) << "\" in \"" << Cp1252ToUtf8(category) << "\""
            << Suggestion(listed, typed, "; kuc units lists them") << "\n";
  return kUsageError;
}

int Categories(const Command& command) {
  if (!command.operands.empty()) return Usage("categories takes no operand");
  const auto data = ReadDataFile(command);
  if (const int* status = std::get_if<int>(&data)) return *status;
  const kuc::data::CategoryNames read = kuc::data::ReadCategories(std::get<0>(data).Source());
  for (const std::string& name : read.names) std::cout << Cp1252ToUtf8(name) << "\n";
  std::cout.flush();
  return read.error ? ReadFailure(*read.error) : 0;
}

struct CategoryUnits {
  std::string category;  // as the data file names it
  std::vector<kuc::data::UnitEntry> units;
};

// The units of the category, or the exit status of the failure (reported here).
std::variant<CategoryUnits, int> UnitsOf(const kuc::files::ByteSource& data, const std::string& category) {
  const kuc::data::CategoryNames read = kuc::data::ReadCategories(data);
  const std::size_t place = kuc::tool::FindName(read.names, category);
  if (place == read.names.size()) {
    if (read.error) return ReadFailure(*read.error);
    std::cerr << "kuc: unknown category \"" << Cp1252ToUtf8(category) << "\""
              << Suggestion(read.names, category, "; kuc categories lists them") << "\n";
    return kUsageError;
  }
  auto units = kuc::data::ReadUnits(data, read.names[place], static_cast<int>(place));
  if (!units) return ReadFailure(units.error());
  return CategoryUnits{read.names[place], std::move(*units)};
}

int Units(const Command& command) {
  if (command.operands.size() != 1) return Usage("units takes one CATEGORY");
  const auto data = ReadDataFile(command);
  if (const int* status = std::get_if<int>(&data)) return *status;
  auto units = UnitsOf(std::get<0>(data).Source(), command.operands[0]);
  if (const int* status = std::get_if<int>(&units)) return *status;
  for (const kuc::data::UnitEntry& unit : std::get<0>(units).units) {
    std::cout << unit.position << "\t" << Cp1252ToUtf8(unit.name) << "\t"
              << Cp1252ToUtf8(kuc::data::Plural(unit.name, 2)) << "\t" << unit.minValue << "\t" << unit.maxValue
              << "\n";
  }
  return 0;
}

int Convert(const Command& command) {
  if (command.operands.size() != 3) return Usage("convert takes QUANTITY CATEGORY UNIT [--to UNIT]");
  const char separator = kuc::locale::DecimalSeparator();
  const std::optional<double> quantity = kuc::controls::ParseDecimal(command.operands[0], separator);
  if (!quantity) return Usage("\"" + Cp1252ToUtf8(command.operands[0]) + "\" is not a quantity");
  const auto data = ReadDataFile(command);
  if (const int* status = std::get_if<int>(&data)) return *status;
  const kuc::files::MemorySource file = std::get<0>(data).Source();
  auto read = UnitsOf(file, command.operands[1]);
  if (const int* status = std::get_if<int>(&read)) return *status;
  const CategoryUnits& category = std::get<0>(read);
  const auto source = FindUnit(category.units, command.operands[2], category.category);
  if (const int* status = std::get_if<int>(&source)) return *status;
  const kuc::data::UnitEntry* target = nullptr;
  if (command.target) {
    const auto found = FindUnit(category.units, *command.target, category.category);
    if (const int* status = std::get_if<int>(&found)) return *status;
    target = std::get<0>(found);
  }

  const kuc::data::UnitEntry& from = *std::get<0>(source);
  const auto lines = kuc::data::ConvertCategory(file, from.position, category.category, *quantity, separator);
  if (!lines) return ReadFailure(lines.error());
  if (target) {
    // The lines are in the units' file order, one for each.
    const auto at = static_cast<std::size_t>(target - category.units.data());
    if (at < lines->size()) std::cout << Cp1252ToUtf8(kuc::data::ClipboardText((*lines)[at])) << "\n";
    return 0;
  }
  std::cout << Cp1252ToUtf8(kuc::data::ResultSentence(category.category, *quantity, from.name, separator)) << "\n";
  for (const std::string& line : *lines) {
    std::cout << Cp1252ToUtf8(command.clipboard ? kuc::data::ClipboardText(line) : line) << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (kuc::tool::IsRatesCommand(args)) {
    return kuc::tool::RatesCommand(args, {DefaultDataPath(), kuc::data::DataFileToWrite(ProgramFolder())});
  }
  std::string problem;
  const std::optional<Command> command = Parse(args, problem);
  if (!command) return Usage(problem);
  int status = 0;
  if (command->help) {
    std::cout << kUsage << "\n" << kHelp;
  } else if (command->name == "categories") {
    status = Categories(*command);
  } else if (command->name == "units") {
    status = Units(*command);
  } else if (command->name == "convert") {
    status = Convert(*command);
  } else if (kuc::tool::IsShortForm(command->name, kuc::locale::DecimalSeparator())) {
    status = kuc::tool::ShortForm(command->dataPath, command->name, command->operands, kuc::locale::DecimalSeparator());
  } else {
    status = Usage(command->name.empty() ? "" : "unknown command " + command->name);
  }
  std::cout.flush();
  return status;
}
