// The data file's update date: a day number, whole part = days since 30 December 1899, fraction = part of
// the day (2022-09-05 is 44809, and noon of that day 44809.5).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kuc::kcd {

// "2022-09-05" or "2022-09-05 14:30:00"; nothing for a date or time that does not exist.
std::optional<double> DayNumberOf(std::string_view date, std::string_view time);

// The date (and the time when it is not midnight) of a day number, when writing it that way reads back
// to the same number; else nothing.
std::optional<std::string> DateTextOf(double dayNumber);

}  // namespace kuc::kcd
