// The readable conversion data source (tools/kcd/README.md gives its syntax) and its compilation into the
// records of a data file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "data/data_file.h"

namespace kuc::kcd {

struct SourceUnit {
  data::UnitRecord record;
  std::string gnuUnits;  // the GNU units expression for one of this unit; "name()" for a function
  // Everyday names a user types for the unit ("mph", "km/h"), Windows-1252; kept in the source and the
  // tools (kuc's short form), never in the data file. Each is one unit's alone in the whole source.
  std::vector<std::string> aliases;
  int line = 0;
};

struct SourceCategory {
  std::string name;
  std::vector<SourceUnit> units;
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
