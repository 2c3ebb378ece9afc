// The day of the exchange rates, which kuc writes with every currency answer: the data file's date is
// the day its rates are of (kcd rates and kuc rates update set it to the rates' day).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kuc::tool {

// Rates more than this many days older than today are said to be old.
inline constexpr int kFreshRatesDays = 7;

// The category whose units are currencies.
inline constexpr std::string_view kCurrencyCategory = "Currency";

// "5 September 2022" and "2022-09-05" for the day number's day; nothing for a number that is no day of
// the years 1 to 9999.
std::optional<std::string> RatesDayText(double dayNumber);
std::optional<std::string> RatesDayIso(double dayNumber);

// Today's day number, in the local time zone.
double TodaysDayNumber();

// "the exchange rates are 1581 days old; kuc rates update fetches today's" for rates more than
// kFreshRatesDays before today; nothing for fresher ones.
std::optional<std::string> OldRatesNote(double ratesDay, double today);

}  // namespace kuc::tool
