// The names of the days and months in the language of the user's locale settings, as the programs'
// date formatting writes them.
#pragma once

#include <array>
#include <string>

namespace kuc::locale {

struct LongDateNames {
  std::array<std::string, 7> weekdays;  // Sunday first
  std::array<std::string, 12> months;   // January first
};

// The full names of the time locale the environment names (LC_ALL, LC_TIME, LANG), in Windows-1252 (a
// character it lacks becomes '?'); the English names for the C locale or a locale that is not installed.
LongDateNames UserLongDateNames();

}  // namespace kuc::locale
