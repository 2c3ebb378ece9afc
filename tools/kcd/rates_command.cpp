/*
 * Runs the rates command from its arguments to the written file, and supplies the currency codes
 * it needs. RatesCommand reads the rates and the data file, checks the rates' day, takes the codes
 * from the data source and hands all of it to ApplyRates. The output is written only after every
 * check has passed, so a refused update leaves an existing output file alone. CurrencyCodesOf also
 * feeds CurrencyCodeTable, so the generated table and this command use the same codes.
 */
#include "tools/kcd/rates_command.h"

#include <chrono>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>

#include "converter/rates/rate_update.h"
#include "converter/rates/rates_day.h"
#include "converter/rates/reference_rates.h"
#include "platform/files/whole_file.h"
#include "tools/kcd/alias_table.h"
#include "tools/kcd/source_text.h"

namespace kuc::kcd {
namespace {

using rates::ApplyRates;
using rates::kLargestRatesFile;
using rates::ParseReferenceRates;
using rates::RateUpdate;
using rates::ReferenceRates;

struct RatesArguments {
  std::string rates, data, output, source = KUC_DATA_SOURCE;
};

std::optional<RatesArguments> Parse(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  RatesArguments parsed;
  parsed.rates = arguments[0];
  // Options come in pairs after the rates path. An option repeated later overrides the earlier
  // value.
  for (std::size_t i = 1; i + 1 < arguments.size(); i += 2) {
    const std::string& option = arguments[i];
    const std::string& value = arguments[i + 1];
    if (option == "--data") {
      parsed.data = value;
    } else if (option == "-o") {
      parsed.output = value;
    } else if (option == "--source") {
      parsed.source = value;
    } else {
      return std::nullopt;
    }
  }
  // One path plus whole pairs makes an odd count. For "r.xml --data f -o" the loop stops before
  // the lone -o, and the count of 4 rejects it here.
  if (arguments.size() % 2 != 1 || parsed.data.empty() || parsed.output.empty()) return std::nullopt;
  return parsed;
}

// The currency codes of the data source's "units" column, by unit name.
Result<std::map<std::string, std::string>, std::string> CurrencyCodes(const std::string& sourcePath) {
  const std::optional<std::string> text = files::ReadWholeFile(sourcePath);
  if (!text) return Fail("cannot read the data source " + sourcePath);
  const Result<DataSource, std::string> source = ParseSource(*text, sourcePath);
  if (!source) return Fail(source.error());
  return CurrencyCodesOf(*source);
}

}  // namespace

std::map<std::string, std::string> CurrencyCodesOf(const DataSource& source) {
  std::map<std::string, std::string> codes;
  for (const SourceCategory& category : source.categories) {
    if (category.name != "Currency") continue;
    // emplace keeps the first code when a unit name occurs twice.
    for (const SourceUnit& unit : category.units) codes.emplace(unit.record.name, unit.gnuUnits);
  }
  return codes;
}

std::string CurrencyCodeTable(const DataSource& source) {
  std::string table = "// Made by kcd currencies from the conversion data source; not to be edited.\n";
  // The map is sorted by name, so reordering units in the source does not reorder the table.
  for (const auto& [name, code] : CurrencyCodesOf(source)) {
    table += "{" + CppLiteral(name) + ", " + CppLiteral(code) + "},\n";
  }
  return table;
}

// Returns 2 when the rates file or data file cannot be read or the output cannot be written, 1 for
// the other failures, and 0 on success.
int RatesCommand(const std::vector<std::string>& arguments) {
  const std::optional<RatesArguments> parsed = Parse(arguments);
  if (!parsed) {
    std::cerr << "usage: kcd rates RATES.xml --data FILE -o OUT [--source SRC]\n";
    return 1;
  }
  // A rates file beyond the limit is refused before more of it is read.
  const Result<std::string, files::ReadProblem> xml = files::ReadWholeFileUpTo(parsed->rates, kLargestRatesFile);
  // Must precede the general read check below, which would report an oversized file as unreadable
  // and return 2. The shift by 20 turns bytes into whole megabytes.
  if (!xml && xml.error().kind == files::ReadProblem::Kind::TooLarge) {
    std::cerr << "kcd: " << parsed->rates << ": the rates file is larger than " << (kLargestRatesFile >> 20) << " MB\n";
    return 1;
  }
  const std::optional<std::string> data = files::ReadWholeFile(parsed->data);
  if (!xml || !data) {
    // When both reads failed, the message names the rates file.
    std::cerr << "kcd: cannot read " << (xml ? parsed->data : parsed->rates) << "\n";
    return 2;
  }
  // This variable has the same name as the namespace. rates::IsFutureDay below still compiles
  // because the name before :: is looked up among namespaces and types, not variables.
  const Result<ReferenceRates, std::string> rates = ParseReferenceRates(*xml);
  if (!rates) {
    std::cerr << "kcd: " << parsed->rates << ": " << rates.error() << "\n";
    return 1;
  }
  // No bank has published the rates of a day that has not begun anywhere yet.
  if (rates::IsFutureDay(rates->dayNumber, std::chrono::system_clock::now())) {
    std::cerr << "kcd: " << parsed->rates << ": the rates' day, " << rates->date << ", has not begun yet\n";
    return 1;
  }
  const Result<std::map<std::string, std::string>, std::string> codes = CurrencyCodes(parsed->source);
  if (!codes) {
    std::cerr << "kcd: " << codes.error() << "\n";
    return 1;
  }
  const auto* first = reinterpret_cast<const std::byte*>(data->data());
  // The braces build a temporary byte vector from the text, since ApplyRates takes std::byte.
  const Result<RateUpdate, std::string> update = ApplyRates({first, first + data->size()}, *rates, *codes);
  if (!update) {
    std::cerr << "kcd: " << parsed->data << ": " << update.error() << "\n";
    return 1;
  }
  // Unlisted currencies are only a warning; the file is still written.
  for (const std::string& name : update->unlisted) {
    std::cerr << "kcd: the rates of " << rates->date << " do not list \"" << name << "\"; its factor is kept\n";
  }
  // The nonzero result is an error number, which strerror turns into words.
  if (const int error = files::WriteWholeFile(parsed->output, update->file); error != 0) {
    std::cerr << "kcd: cannot write " << parsed->output << ": " << std::strerror(error) << "\n";
    return 2;
  }
  std::cerr << "kcd: " << update->changed.size() << " currencies at the rates of " << rates->date << "\n";
  return 0;
}

}  // namespace kuc::kcd
