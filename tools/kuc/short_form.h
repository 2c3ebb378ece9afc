// kuc's short form, as a shell user types a conversion:
//
//   kuc 60 mph km/h        ->  96.56064 km per hour
//   kuc 350 fahrenheit     ->  every line of the Temperature category, as a click on its icon copies it
//
// FROM and TO are found across all categories (unit_lookup.h); with TO, only that unit's line is
// printed. A text that names units of several categories (and TO does not settle which) is reported
// with the candidates and their categories; one that names no unit, with the nearest names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kuc::tool {

// Whether the command word is a quantity, which makes the command line a short form.
bool IsShortForm(std::string_view commandWord, char decimalSeparator);

// Runs the short form: operands are FROM and an optional TO, in Windows-1252. Returns the exit status:
// 0 done, 1 usage error, unknown or ambiguous unit, 2 data-file read error.
int ShortForm(const std::string& dataPath, std::string_view quantityText, const std::vector<std::string>& operands,
              char decimalSeparator);

}  // namespace kuc::tool
