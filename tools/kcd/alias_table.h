// The units' aliases of a data source as C++ source for kuc: one initializer line per alias,
//   {"Speed", "mile(s) per hour", "mph"},
//   {"Temperature", "degree(s) Fahrenheit", "F", true},     (a weak alias)
// category name, unit name as stored and alias, each a string literal of its Windows-1252 bytes (bytes
// outside printable ASCII, quotes and backslashes as octal escapes). kuc includes it in an array, so the
// aliases live in the tool and never in the data file. The reciprocal categories travel the same way:
//   {"Fuel consumption", "Fuel economy", 100},
#pragma once

#include <string>

#include "tools/kcd/source_text.h"

namespace kuc::kcd {

std::string AliasTable(const DataSource& source);
std::string ReciprocalTable(const DataSource& source);

// A C++ string literal of the bytes: "\260F" for the Windows-1252 text degree sign, F.
std::string CppLiteral(std::string_view bytes);

}  // namespace kuc::kcd
