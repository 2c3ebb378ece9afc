// The everyday aliases of the shipped units ("mph", "km/h", "degF"), taken from the conversion data
// source when kuc is built (kcd aliases): the data file itself holds no aliases. An alias names the unit
// of that name in the category of that name, in whichever data file kuc reads.
#pragma once

#include <span>
#include <string_view>

namespace kuc::tool {

struct UnitAlias {
  std::string_view category;  // Windows-1252, as the data file names it
  std::string_view unitName;  // the unit's name as stored
  std::string_view alias;
};

std::span<const UnitAlias> ShippedAliases();

}  // namespace kuc::tool
