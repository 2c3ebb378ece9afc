// The date of the conversion data, as the preferences window shows it: the data file's Updated value as
// the weekday, the day with its ordinal suffix, the month and the year ("Monday 1st March, 1999"), in
// the names of the user's language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "converter/data/day_number.h"
#include "platform/files/byte_source.h"
#include "platform/locale/date_names.h"

namespace kuc::data {

// The full names of the weekdays (Sunday first) and of the months (January first), Windows-1252.
using DateNames = locale::LongDateNames;

DateNames EnglishDateNames();

// "st" for the days 1, 21 and 31, "nd" for 2 and 22, "rd" for 3 and 23, "th" for every other day (11, 12
// and 13 included).
std::string_view OrdinalSuffix(unsigned day);

// "dddd d"%s" mmmm, yyyy" with the suffix in place of %s: "Monday 1st March, 1999"; the year has at least
// four digits.
std::string LongDateText(const CivilDate& date, const DateNames& names);

inline constexpr std::string_view kNoDataFileText = "No data file detected.";
// A data file that cannot be read, ends before its Updated value, or holds one that is no day of the
// years 1 to 9999.
inline constexpr std::string_view kUnreadableDateText = "The date of the data file cannot be read.";

// The data file's Updated value, read alone (the rest of the file unread); nothing when the file ends
// before it.
std::optional<double> UpdatedValueOf(const files::ByteSource& file);

// The text for the data file at a Windows-form path: its date, or one of the two texts above.
std::string DataFileDateText(const std::string& dataFilePath, const DateNames& names);
// The date of an open data file, or the text for one that cannot be read.
std::string DataFileDateText(const files::ByteSource& file, const DateNames& names);

}  // namespace kuc::data
