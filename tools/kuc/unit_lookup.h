// Finding a unit across every category by what a shell user types: its name in either form ("mile",
// "miles", "mile(s)"), the symbol in its name's brackets ("TB" of "terabyte(s) (TB)", "µm"), or an
// everyday alias ("mph", "degF"; unit_aliases.h). Texts are matched byte for byte first and, only when
// nothing matches so, without regard to case ("tb"); a symbol's case counts as long as a unit has it
// exactly ("mW" is the milliwatt, "MW" the megawatt).
//
// An alias belongs to one unit, but a unit of the same name in another category ("millilitre(s)" among
// the cooking measures as well as the volumes) answers to it too, a rank below, so that "1 cup mL" finds
// the cooking measures, where both are.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "data/data_file.h"
#include "data/data_file_reader.h"
#include "files/byte_source.h"
#include "unit_aliases.h"

namespace kuc::tool {

struct KnownUnit {
  std::string category;  // as the data file names it
  data::UnitEntry entry;
  std::size_t place = 0;  // among its category's units: the place of its line in a conversion
};

// Every unit of every category, in file order; or the first read error.
Result<std::vector<KnownUnit>, data::DataFileError> ReadAllUnits(const files::ByteSource& file);

// The texts in brackets of a stored name other than the plural marker: "terabyte(s) (TB)" gives "TB".
std::vector<std::string> SymbolsOf(std::string_view storedName);

struct UnitMatch {
  std::size_t unit = 0;  // index into the units
  int rank = 0;          // 0: the unit named; 1: a namesake of an alias's unit in another category
};

// The units the typed text names, best rank first; empty when none.
std::vector<UnitMatch> MatchUnits(const std::vector<KnownUnit>& units, std::span<const UnitAlias> aliases,
                                  std::string_view typed);

// For a text that names no unit: the units nearest to it by name (also without its brackets), symbol
// and alias; those at the least distance, at most three, in file order.
std::vector<std::size_t> NearestUnits(const std::vector<KnownUnit>& units, std::span<const UnitAlias> aliases,
                                      std::string_view typed);

// The unit as the unit list shows it, with its category: "micrometres (µm) (Length)".
std::string Described(const KnownUnit& unit);

}  // namespace kuc::tool
