// The everyday aliases of the shipped units ("mph", "km/h", "degF", "sq ft") and the reciprocal
// categories, taken from the conversion data source when kuc is built (kcd aliases, kcd reciprocals):
// the data file itself holds neither. An alias names the unit of that name in the category of that name,
// in whichever data file kuc reads; a reciprocal pair names two categories.
#pragma once

#include <span>
#include <string_view>

namespace kuc::tool {

struct UnitAlias {
  std::string_view category;  // Windows-1252, as the data file names it
  std::string_view unitName;  // the unit's name as stored
  std::string_view alias;
  bool weak = false;  // found only where no other unit answers to the text ("F": the farad first)
};

std::span<const UnitAlias> ShippedAliases();

// Two categories whose quantities are each other's inverted: a quantity's standard number in one times
// its standard number in the other is product (1 litre per 100 km is 100 km per litre).
struct ReciprocalPair {
  std::string_view category;
  std::string_view reciprocal;
  double product = 1;
};

// Each pair as the source names it, so both directions.
std::span<const ReciprocalPair> ShippedReciprocals();

}  // namespace kuc::tool
