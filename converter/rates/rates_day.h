// The day of the exchange rates in use, as the user sees it: the data file's Updated value
// (data::UpdatedValueOf) is the rates' day (kcd rates and the exchange-rate update set it so), shown in the
// output window's sentence of the Currency category ("... can also be expressed as the following (rates of
// 5 September 2022):-") and, once the rates are more than kOldRatesDays days old, in the hint under the
// list with the way to update them; kuc writes the same day and age with every currency answer.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "converter/data/data_file_date.h"

namespace kuc::rates {

// The category whose factors are exchange rates.
inline constexpr std::string_view kCurrencyCategory = "Currency";
// Rates older than this many days are called old (the banks publish on working days only, so a week
// covers the longest holidays).
inline constexpr int kOldRatesDays = 7;

// The day number (as the data file holds it) of the local calendar day of the moment.
double LocalDayNumber(std::chrono::system_clock::time_point moment);

// Whether the day number is a day that has begun nowhere on Earth yet at the moment (the last time zone
// is 14 hours ahead of UTC): rates of such a day cannot have been published.
bool IsFutureDay(double dayNumber, std::chrono::system_clock::time_point moment);

// "5 September 2022", in the names given; nothing for a day number that is no day of the years 1 to 9999.
std::optional<std::string> RatesDayText(double dayNumber, const data::DateNames& names);
// "2022-09-05" (kuc's JSON); nothing likewise.
std::optional<std::string> RatesDayIso(double dayNumber);

// The sentence with the rates' day before its closing ":-": "The currency 100 US dollars can also be
// expressed as the following (rates of 5 September 2022):-".
std::string DatedSentence(const std::string& sentence, const std::string& dayText);

// Whole days from the rates' day to today, both local calendar days.
int RatesAgeInDays(double ratesDay, double today);

// The hint for rates of that age when they are old, else nothing: "Rates 1581 days old: update them from
// the window menu." (its "Update e&xchange rates...").
std::optional<std::string> OldRatesHint(int ageInDays);

}  // namespace kuc::rates
