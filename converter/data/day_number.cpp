/*
 * Converts between calendar dates and day numbers, whole days counted from 30 December 1899 with
 * the time of day as a fraction. DateTextOf checks its own text by passing it back through
 * DayNumberOf, so the two must keep the same format. CivilDateOf ignores the time and also takes
 * days before day zero.
 */
#include "converter/data/day_number.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace kuc::data {
namespace {

namespace chrono = std::chrono;
constexpr chrono::sys_days kDayZero = chrono::year{1899} / 12 / 30;

// Accepts digits alone, with no sign or space. Overflow is not tested, so keep the text short:
// callers here pass four characters at most.
std::optional<int> Digits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

// Takes YYYY-MM-DD and either an empty time or HH:MM:SS: 1900-01-01 gives 2, and with 18:00:00 it
// gives 2.75.
std::optional<double> DayNumberOf(std::string_view date, std::string_view time) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  const std::optional<int> y = Digits(date.substr(0, 4));
  const std::optional<int> m = Digits(date.substr(5, 2));
  const std::optional<int> d = Digits(date.substr(8, 2));
  if (!y || !m || !d || *y == 0) return std::nullopt;  // years 1 to 9999: the calendar has no year 0
  const chrono::year_month_day ymd{chrono::year{*y}, chrono::month(static_cast<unsigned>(*m)),
                                   chrono::day(static_cast<unsigned>(*d))};
  // Refuses days the calendar lacks, such as 30 February or month 13.
  if (!ymd.ok()) return std::nullopt;
  const double days = static_cast<double>((chrono::sys_days(ymd) - kDayZero).count());
  if (time.empty()) return days;
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return std::nullopt;
  const std::optional<int> hh = Digits(time.substr(0, 2));
  const std::optional<int> mm = Digits(time.substr(3, 2));
  const std::optional<int> ss = Digits(time.substr(6, 2));
  if (!hh || !mm || !ss || *hh > 23 || *mm > 59 || *ss > 59) return std::nullopt;
  return days + (*hh * 3600 + *mm * 60 + *ss) / 86400.0;
}

std::optional<std::string> DateTextOf(double dayNumber) {
  if (!std::isfinite(dayNumber) || dayNumber < 0 || dayNumber > 2958465) return std::nullopt;  // to 9999
  const double whole = std::floor(dayNumber);
  const long seconds = std::lround((dayNumber - whole) * 86400.0);
  // A fraction such as 0.999999 rounds to 86,400 seconds, which would be 24:00:00.
  if (seconds >= 86400) return std::nullopt;
  const chrono::year_month_day ymd{kDayZero + chrono::days(static_cast<long>(whole))};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  std::string date = text;
  std::string time;
  if (seconds != 0) {
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    time = text;
  }
  const std::optional<double> back = DayNumberOf(date, time);
  // Gives text only for a number it represents exactly: 2.000001 rounds to 1900-01-01, which reads
  // back as 2, so nothing is returned.
  if (!back || *back != dayNumber) return std::nullopt;
  return time.empty() ? date : date + " " + time;
}

std::optional<CivilDate> CivilDateOf(double dayNumber) {
  constexpr double kFirstDay = -693593;  // 1 January 1
  constexpr double kLastDay = 2958465;   // 31 December 9999
  if (!std::isfinite(dayNumber)) return std::nullopt;
  // Rounds towards zero: -1.25 gives -1, 29 December 1899, where floor would give the day before.
  const double whole = std::trunc(dayNumber);
  // Testing the range first also keeps the conversion to long within bounds.
  if (whole < kFirstDay || whole > kLastDay) return std::nullopt;
  const chrono::sys_days day = kDayZero + chrono::days(static_cast<long>(whole));
  const chrono::year_month_day ymd{day};
  // The weekday counts from Sunday as 0, so day 2, a Monday, gives 1.
  return CivilDate{static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                   chrono::weekday(day).c_encoding()};
}

}  // namespace kuc::data
