/*
 * Turns the date stored in a data file into a line of text for the user. The path overload opens
 * the file and hands it to the other, which reads the eight bytes, converts them to a calendar
 * date and words it. A failure at any of these steps ends in a fixed text instead of an error.
 */
#include "converter/data/data_file_date.h"

#include <array>
#include <cstdio>

#include "converter/data/data_file.h"
#include "platform/base/byte_fields.h"
#include "platform/files/read_only_file.h"

namespace kuc::data {

DateNames EnglishDateNames() {
  return {{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
          {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
           "December"}};
}

std::string_view OrdinalSuffix(unsigned day) {
  // Whole day numbers are matched, not last digits, so 11 does not become "11st".
  switch (day) {
    case 1:
    case 21:
    case 31: return "st";
    case 2:
    case 22: return "nd";
    case 3:
    case 23: return "rd";
    default: return "th";
  }
}

std::string LongDateText(const CivilDate& date, const DateNames& names) {
  char year[16];
  std::snprintf(year, sizeof year, "%04d", date.year);
  // Weekdays count from 0 and months from 1, hence the subtraction; at() throws if either index
  // falls outside the names.
  return names.weekdays.at(date.weekday) + " " + std::to_string(date.day) + std::string(OrdinalSuffix(date.day)) + " " +
         names.months.at(date.month - 1) + ", " + year;
}

std::optional<double> UpdatedValueOf(const files::ByteSource& file) {
  std::array<std::byte, 8> updated{};
  // A file of 20 bytes yields only five of the eight here, and a partly filled number must not be
  // decoded.
  if (file.ReadAt(kUpdatedOffset, updated) != updated.size()) return std::nullopt;
  return fields::Double(updated, 0);
}

std::string DataFileDateText(const std::string& dataFilePath, const DateNames& names) {
  // Asked before opening, so that a missing file gets a different text from one that cannot be
  // opened.
  if (!files::FileExists(dataFilePath)) return std::string(kNoDataFileText);
  const Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(dataFilePath);
  if (!file) return std::string(kUnreadableDateText);
  return DataFileDateText(*file, names);
}

std::string DataFileDateText(const files::ByteSource& file, const DateNames& names) {
  const std::optional<double> updated = UpdatedValueOf(file);
  if (!updated) return std::string(kUnreadableDateText);
  const std::optional<CivilDate> date = CivilDateOf(*updated);
  if (!date) return std::string(kUnreadableDateText);
  return LongDateText(*date, names);
}

}  // namespace kuc::data
