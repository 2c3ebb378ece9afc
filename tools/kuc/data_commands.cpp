/*
 * Runs the commands that list or convert from the data file, in one order: check the operands,
 * take a snapshot of the file, look up the typed names in it, then write through Output. Each
 * helper that can fail returns a variant of its value or an exit status. A status means the
 * failure has already been reported, so a command just returns it and must not report again.
 * Operands are turned from UTF-8 into Windows-1252 before lookup, because the stored names are
 * compared in that form.
 */
#include "tools/kuc/data_commands.h"

#include <cstdio>
#include <optional>

#include "converter/data/data_file_reader.h"
#include "converter/data/decimal_text.h"
#include "converter/data/wording.h"
#include "platform/codepage/cp1252.h"
#include "platform/files/read_only_file.h"
#include "tools/kuc/answer.h"
#include "tools/kuc/listing.h"
#include "tools/kuc/name_match.h"
#include "tools/kuc/question.h"
#include "tools/kuc/usage.h"

namespace kuc::tool {
namespace {

// The operands of a command that takes no options; or the exit status of a usage error (reported).
std::variant<std::vector<std::string>, int> Operands(const Command& command, const Output& output) {
  std::vector<std::string> operands;
  bool ended = false;
  for (const std::string& arg : command.args) {
    // The first "--" is dropped and ends the option check. Whatever follows is an operand, even
    // "--to" or a second "--".
    if (!ended && arg == "--") {
      ended = true;
      continue;
    }
    if (!ended && IsOption(arg)) return Usage("unknown option " + arg, output);
    const std::optional<std::string> operand = codepage::Utf8ToCp1252(arg);
    if (!operand) return Usage("\"" + arg + "\" holds a character that the data file cannot hold", output);
    operands.push_back(*operand);
  }
  return operands;
}

int ReadFailure(const data::DataFileError& error, const Output& output) {
  return output.Report(Refusal{kDataError, error.message, {}, {}, true});
}

// A unit's index in units is its place: FindUnit returns it and Convert passes it on, so the order
// must stay as ReadUnits gave it.
struct CategoryUnits {
  std::string category;  // as the data file names it
  std::vector<data::UnitEntry> units;
};

// The units of the category, or the exit status of the failure (reported here).
std::variant<CategoryUnits, int> UnitsOf(const files::ByteSource& data, const std::string& category,
                                         const Output& output) {
  const data::CategoryNames read = data::ReadCategories(data);
  // The search comes before the look at read.error, so a category that was read can be used even
  // if reading failed further on. When the name is missing, the read error is reported first,
  // since the name may lie in the part that was not read.
  const Result<std::size_t, Refusal> place = FindCategory(read.names, category);
  if (!place) {
    if (read.error) return ReadFailure(*read.error, output);
    return output.Report(place.error());
  }
  auto units = data::ReadUnits(data, read.names[*place], static_cast<int>(*place));
  if (!units) return ReadFailure(units.error(), output);
  return CategoryUnits{read.names[*place], std::move(*units)};
}

// The unit the user named among the category's, or the exit status of the failure (reported here).
std::variant<std::size_t, int> FindUnit(const CategoryUnits& category, const std::string& typed, const Output& output) {
  std::vector<std::string> forms;
  std::vector<std::string> listed;  // the names as the unit list shows them, for suggestions
  for (const data::UnitEntry& unit : category.units) {
    // Each unit must add exactly three forms here, because the division below turns a form's index
    // back into a unit's: form 7 belongs to unit 7 / 3 = 2. If UnitForms gives another number, the
    // divisor has to change with it.
    for (std::string& form : UnitForms(unit.name)) forms.push_back(std::move(form));
    listed.push_back(data::Plural(unit.name, 2));
  }
  const std::size_t found = FindName(forms, typed);
  if (found < forms.size()) return found / 3;
  Refusal refusal{kUsageError, "unknown unit \"" + typed + "\" in \"" + category.category + "\"", {}, {}};
  refusal.message += Suggestion(NearestNames(listed, typed), "; kuc units lists them");
  return output.Report(refusal);
}

}  // namespace

// A dash counts as an option's when a letter or a second dash follows, which leaves negative
// numbers and a lone "-" as operands. "--" needs its own test, as its second dash would otherwise
// match.
bool IsOption(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '-' || arg == "--") return false;
  const char next = arg[1];
  return next == '-' || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
}

// problem is UTF-8, since it often quotes an argument as given. A Refusal carries Windows-1252
// text, so the JSON path converts it, lossily, so that an argument the code page cannot hold is
// still reported. An empty problem prints the usage alone.
int Usage(const std::string& problem, const Output& output) {
  if (output.Json()) return output.Report(Refusal{kUsageError, codepage::Utf8ToCp1252Lossy(problem), {}, {}});
  if (!problem.empty()) std::fprintf(stderr, "kuc: %s\n", problem.c_str());
  std::fputs(kUsage, stderr);
  return kUsageError;
}

std::variant<data::DataFileSnapshot, int> ReadDataFile(const Command& command, const Output& output) {
  const auto file = files::ReadOnlyFile::OpenLinuxPath(command.dataPath);
  if (!file) return ReadFailure(data::MakeError(data::ReadError::OpenFailed, file.error()), output);
  return data::DataFileSnapshot::Of(*file);
}

int Categories(const Command& command, const Output& output) {
  const auto operands = Operands(command, output);
  if (const int* status = std::get_if<int>(&operands)) return *status;
  if (!std::get<0>(operands).empty()) return Usage("categories takes no operand", output);
  const auto data = ReadDataFile(command, output);
  if (const int* status = std::get_if<int>(&data)) return *status;
  const data::CategoryNames read = data::ReadCategories(std::get<0>(data).Source());
  // The names that were read are written before any error is reported, so a partly readable file
  // still gives a list, and the exit status tells that it is incomplete.
  WriteCategories(read.names, output);
  return read.error ? ReadFailure(*read.error, output) : kDone;
}

int Units(const Command& command, const Output& output) {
  const auto operands = Operands(command, output);
  if (const int* status = std::get_if<int>(&operands)) return *status;
  // A category whose name holds blanks has to arrive as one quoted argument, since each argument
  // is one operand.
  if (std::get<0>(operands).size() != 1) return Usage("units takes one CATEGORY", output);
  const auto data = ReadDataFile(command, output);
  if (const int* status = std::get_if<int>(&data)) return *status;
  const auto units = UnitsOf(std::get<0>(data).Source(), std::get<0>(operands)[0], output);
  if (const int* status = std::get_if<int>(&units)) return *status;
  std::vector<ListedUnit> listed;
  for (const data::UnitEntry& unit : std::get<0>(units).units) {
    // ListedUnit keeps a view of the name, not a copy, so units must stay alive until WriteUnits
    // has returned.
    listed.push_back({unit.position, unit.name, unit.minValue, unit.maxValue});
  }
  WriteUnits(std::get<0>(units).category, listed, output);
  return kDone;
}

int Convert(const Command& command, const Output& output) {
  bool clipboard = false;
  std::optional<std::string> target;  // --to: the one unit to show, Windows-1252
  // This copy receives the words that are not convert's own options, so that Operands can apply
  // the same "--" and unknown-option rules as for the other commands.
  Command operandsOnly = command;
  operandsOnly.args.clear();
  for (std::size_t i = 0; i < command.args.size(); ++i) {
    const std::string& arg = command.args[i];
    if (arg == "--") {
      // The "--" itself is passed on with the rest, because Operands needs it to accept later
      // words that look like options.
      operandsOnly.args.insert(operandsOnly.args.end(), command.args.begin() + static_cast<std::ptrdiff_t>(i),
                               command.args.end());
      break;
    }
    if (arg == "--clipboard") {
      clipboard = true;
    } else if (arg == "--to" && i + 1 < command.args.size()) {
      // The word after --to is taken whatever it looks like, and a repeated --to replaces the
      // earlier one. A --to with no word after it falls through to the operands, where it is
      // refused as an unknown option.
      target = codepage::Utf8ToCp1252(command.args[++i]);
      if (!target) return Usage("\"" + command.args[i] + "\" holds a character that the data file cannot hold", output);
    } else {
      operandsOnly.args.push_back(arg);
    }
  }
  const auto parsed = Operands(operandsOnly, output);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const std::vector<std::string>& operands = std::get<0>(parsed);
  if (operands.size() != 3) return Usage("convert takes QUANTITY CATEGORY UNIT [--to UNIT]", output);
  const std::optional<double> quantity = data::ParseDecimal(operands[0], command.decimalSeparator);
  // The operand is Windows-1252 by now, and Usage expects UTF-8, hence the conversion back.
  if (!quantity) return Usage("\"" + codepage::Cp1252ToUtf8(operands[0]) + "\" is not a quantity", output);

  const auto data = ReadDataFile(command, output);
  if (const int* status = std::get_if<int>(&data)) return *status;
  const files::MemorySource file = std::get<0>(data).Source();
  const auto read = UnitsOf(file, operands[1], output);
  if (const int* status = std::get_if<int>(&read)) return *status;
  const CategoryUnits& category = std::get<0>(read);
  const auto source = FindUnit(category, operands[2], output);
  if (const int* status = std::get_if<int>(&source)) return *status;
  std::optional<std::size_t> shown;
  if (target) {
    // The target is sought in the source's category, so a unit of another category is refused here
    // and conversion.reciprocal stays null.
    const auto found = FindUnit(category, *target, output);
    if (const int* status = std::get_if<int>(&found)) return *status;
    shown = std::get<0>(found);
  }

  // Gives a unit both of its addresses: position finds its record in the file, place its line
  // among the category's results.
  const auto placed = [&](std::size_t place) {
    return PlacedUnit{category.units[place].position, static_cast<std::uint32_t>(place)};
  };
  Conversion conversion;
  conversion.category = category.category;
  conversion.parts.push_back({*quantity, operands[0], placed(std::get<0>(source))});
  if (shown) conversion.target = placed(*shown);
  const Result<Answer, Refusal> answer = AnswerQuestion(file, conversion, command.decimalSeparator);
  if (!answer) return output.Report(answer.error());
  // With no option the form is {false, true}: the sentence, then window-style lines. --clipboard
  // makes it {true, true}, and --to makes it {true, false}, one plain line that a script can take
  // as it is.
  const AnswerForm form{clipboard || shown.has_value(), !shown.has_value()};
  return WriteAnswer(*answer, form, {}, command.decimalSeparator, output);
}

int NamesOf(const Command& command, const Output& output) {
  const auto parsed = Operands(command, output);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const std::vector<std::string>& operands = std::get<0>(parsed);
  const bool categories = operands.size() == 1 && operands[0] == "categories";
  const bool units = (operands.size() == 1 || operands.size() == 2) && operands[0] == "units";
  // The message also offers "commands", which main.cpp answers itself before passing the other
  // requests here.
  if (!categories && !units) return Usage("names takes commands, categories, or units [CATEGORY]", output);
  const auto data = ReadDataFile(command, output);
  if (const int* status = std::get_if<int>(&data)) return *status;
  const files::MemorySource file = std::get<0>(data).Source();
  std::vector<std::string> names;
  if (categories) {
    names = data::ReadCategories(file).names;
  } else if (operands.size() == 2) {
    const auto listed = UnitsOf(file, operands[1], output);
    if (const int* status = std::get_if<int>(&listed)) return *status;
    // One category's names are listed as they come. The whole catalogue goes through ListNames
    // instead, which drops repeats.
    for (const data::UnitEntry& unit : std::get<0>(listed).units) names.push_back(data::Plural(unit.name, 2));
  } else {
    const Result<data::Catalog, data::DataFileError> catalog = data::ReadCatalog(file.HeldBytes());
    if (!catalog) return ReadFailure(catalog.error(), output);
    names = ListNames(*catalog);
  }
  WriteNames(names, output);
  return kDone;
}

}  // namespace kuc::tool
