// kuc's listings of a data file, on the command line and at the prompt alike: the category names in file
// order, and a category's units with their record positions and limits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "converter/data/data_file_reader.h"
#include "platform/base/result.h"
#include "tools/kuc/output.h"

namespace kuc::tool {

struct ListedUnit {
  std::uint32_t position = 0;
  std::string_view name;  // as stored
  std::int32_t minValue = 0;
  std::int32_t maxValue = 0;
};

// The category the user named among the names (case counting first, then without regard to case); or
// the refusal, with the nearest names.
Result<std::size_t, Refusal> FindCategory(const std::vector<std::string>& names, std::string_view typed);

// The names one a line, or one JSON object {"categories": [...]}.
void WriteCategories(const std::vector<std::string>& names, const Output& output);

// Each unit as "125<TAB>metre(s)<TAB>metres<TAB>-1<TAB>0" (position, name, list name, MinValue,
// MaxValue), or one JSON object {"category": ..., "units": [{"position": ..., ...}]}.
void WriteUnits(std::string_view category, const std::vector<ListedUnit>& units, const Output& output);

// Every unit's name as the unit list shows it ("centimetres"), each once, in file order.
std::vector<std::string> ListNames(const data::Catalog& catalog);

// The names one a line, or one JSON object {"names": [...]}.
void WriteNames(const std::vector<std::string>& names, const Output& output);

}  // namespace kuc::tool
