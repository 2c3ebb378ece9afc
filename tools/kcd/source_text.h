// The readable conversion data source (tools/kcd/README.md gives its syntax) and its compilation into the
// records of a data file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "converter/data/data_file.h"
#include "platform/base/result.h"

namespace kuc::kcd {

struct SourceUnit {
  data::UnitRecord record;
  std::string gnuUnits;  // the GNU units expression for one of this unit; "name()" for a function
  // Everyday names a user types for the unit ("mph", "km/h"), Windows-1252; kept in the source and the
  // tools (kuc's short form), never in the data file. Each is one unit's alone in the whole source.
  std::vector<std::string> aliases;
  // Aliases the unit answers to only where no other unit of that name, symbol or alias will do: "F" is
  // the farad's symbol, and a degree Fahrenheit only in a question whose other unit is a temperature.
  std::vector<std::string> weakAliases;
  int line = 0;
};

struct SourceCategory {
  std::string name;
  std::vector<SourceUnit> units;
  // A category whose quantities are this one's inverted (fuel economy and fuel consumption): a quantity's
  // standard number in one times its standard number in the other is reciprocalProduct (1 litre per
  // 100 km is 100 km per litre: the product is 100). Empty when there is none.
  std::string reciprocal;
  double reciprocalProduct = 0;
  int line = 0;
};

struct DataSource {
  std::uint16_t version = data::kVersion;
  double updated = 0;
  std::vector<SourceCategory> categories;
};

// Parses and checks a source; an error reads "FILE:LINE: message".
Result<DataSource, std::string> ParseSource(std::string_view text, std::string_view fileName);

data::DataFileImage ToImage(const DataSource& source);

// The source text of a data file: reads back (ParseSource, ToImage) to the same records.
std::string DumpSource(const data::DataFileImage& image);

}  // namespace kuc::kcd
