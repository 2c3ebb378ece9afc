// Day numbers, as the data file's update date holds them: whole part = days since 30 December 1899,
// fraction = part of the day (2022-09-05 is 44809, and noon of that day 44809.5). The data tools write
// and read them as text; the preferences window shows the day one falls on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kuc::data {

// "2022-09-05" or "2022-09-05 14:30:00"; nothing for a date or time that does not exist.
std::optional<double> DayNumberOf(std::string_view date, std::string_view time);

// The date (and the time when it is not midnight) of a day number, when writing it that way reads back
// to the same number; else nothing.
std::optional<std::string> DateTextOf(double dayNumber);

// A day of the calendar.
struct CivilDate {
  int year = 0;
  unsigned month = 0;    // 1 = January
  unsigned day = 0;      // 1 to 31
  unsigned weekday = 0;  // 0 = Sunday

  bool operator==(const CivilDate&) const = default;
};

// The day a day number falls on. The whole part counts, cut towards zero as the platform's date type
// cuts it (-1.5 is 29 December 1899); nothing for a number that is not finite or lies outside the years
// 1 to 9999.
std::optional<CivilDate> CivilDateOf(double dayNumber);

}  // namespace kuc::data
