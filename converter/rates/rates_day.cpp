/*
 * Converts between clock moments, day numbers and the texts that show the day and age of the
 * rates. Moments become day numbers by whole days since 1970, shifted to the data file's count,
 * and the texts go through data::CivilDateOf, which decides whether a number is a day at all.
 */
#include "converter/rates/rates_day.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace kuc::rates {
namespace {

// 1 January 1970, the first day of the system clock, as a day number (days since 30 December 1899).
constexpr double kClockEpochDay = 25569;
constexpr double kSecondsPerDay = 86400;
constexpr double kLastTimeZoneHours = 14;

// Rounding down, not toward zero, keeps moments before 1970 on their own day: -1 second gives
// 25568.
double DayNumberOfSeconds(double seconds) { return kClockEpochDay + std::floor(seconds / kSecondsPerDay); }

}  // namespace

// The zone's offset at that moment is added before the division: 23:30 UTC at one hour ahead is
// already the next day.
double LocalDayNumber(std::chrono::system_clock::time_point moment) {
  const std::time_t time = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&time, &local);
  return DayNumberOfSeconds(static_cast<double>(time) + static_cast<double>(local.tm_gmtoff));
}

// At 10:00 UTC the added 14 hours reach midnight, so from then on tomorrow's day number is
// accepted.
bool IsFutureDay(double dayNumber, std::chrono::system_clock::time_point moment) {
  const double seconds = std::chrono::duration<double>(moment.time_since_epoch()).count();
  const double latestDay = DayNumberOfSeconds(seconds + kLastTimeZoneHours * 3600);
  return std::floor(dayNumber) > latestDay;
}

std::optional<std::string> RatesDayText(double dayNumber, const data::DateNames& names) {
  const std::optional<data::CivilDate> date = data::CivilDateOf(dayNumber);
  if (!date) return std::nullopt;
  return std::to_string(date->day) + " " + names.months.at(date->month - 1) + " " + std::to_string(date->year);
}

std::optional<std::string> RatesDayIso(double dayNumber) {
  const std::optional<data::CivilDate> date = data::CivilDateOf(dayNumber);
  if (!date) return std::nullopt;
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", date->year, date->month, date->day);
  return text;
}

std::string DatedSentence(const std::string& sentence, const std::string& dayText) {
  const std::string dated = " (rates of " + dayText + ")";
  if (sentence.ends_with(":-")) return sentence.substr(0, sentence.size() - 2) + dated + ":-";
  return sentence + dated;
}

// A day number's time of day is dropped on both sides, so 44809.75 to 44816.9 is 7 days. The
// result is negative when the rates' day lies after today.
int RatesAgeInDays(double ratesDay, double today) {
  const double days = std::floor(today) - std::trunc(ratesDay);
  if (!std::isfinite(days)) return 0;
  // The cast to int is defined only for values that fit, hence the test for non-finite numbers and
  // the clamp before it.
  return static_cast<int>(std::clamp(days, -1e6, 1e6));
}

// An age of exactly 7 days gives no hint; 8 is the first that does.
std::optional<std::string> OldRatesHint(int ageInDays) {
  if (ageInDays <= kOldRatesDays) return std::nullopt;
  return "Rates " + std::to_string(ageInDays) + " days old: update them from the window menu.";
}

}  // namespace kuc::rates
