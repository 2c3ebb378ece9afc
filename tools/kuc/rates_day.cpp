/*
 * Turns day numbers into dates as text, and today's date into a day number, so that the age of the
 * rates is a plain subtraction.
 */
#include "tools/kuc/rates_day.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "converter/data/data_file_date.h"
#include "converter/data/day_number.h"

namespace kuc::tool {

std::optional<std::string> RatesDayText(double dayNumber) {
  const std::optional<data::CivilDate> date = data::CivilDateOf(dayNumber);
  if (!date) return std::nullopt;
  // Months count from 1 and the names from 0: September, month 9, is at index 8.
  return std::to_string(date->day) + " " + data::EnglishDateNames().months.at(date->month - 1) + " " +
         std::to_string(date->year);
}

std::optional<std::string> RatesDayIso(double dayNumber) {
  const std::optional<data::CivilDate> date = data::CivilDateOf(dayNumber);
  if (!date) return std::nullopt;
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", date->year, date->month, date->day);
  return text;
}

double TodaysDayNumber() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return data::DayNumberOf(text, "").value_or(0);
}

std::optional<std::string> OldRatesNote(double ratesDay, double today) {
  if (!std::isfinite(ratesDay)) return std::nullopt;
  // Whole days are compared, whatever the time of day: rates of 10.9 seen at 18.1 are 18 - 10 = 8
  // days old and noted, those of 11.0 are 7 and not.
  const double days = std::floor(today) - std::floor(ratesDay);
  // Written as a negation so that a NaN for today also gives no note.
  if (!(days > kFreshRatesDays)) return std::nullopt;
  return "the exchange rates are " + std::to_string(static_cast<long long>(days)) +
         " days old; kuc rates update fetches today's";
}

}  // namespace kuc::tool
