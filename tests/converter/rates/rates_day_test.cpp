// The rates' day as the user sees it: its text in the sentence, its age and the hint for old rates, and
// the days that cannot be a bank's yet.
#include "converter/rates/rates_day.h"

#include <gtest/gtest.h>

#include <ctime>

#include "converter/data/data_file_date.h"
#include "converter/data/day_number.h"
#include "tests/support/data_file_builder.h"
#include "tests/support/scoped_variable.h"

namespace kuc::rates {
namespace {

using std::chrono::hours;
using std::chrono::system_clock;

// 3 January 2027, 00:00 UTC, and its day number.
const system_clock::time_point kJanuaryThird = system_clock::from_time_t(1798934400);
const double kJanuaryThirdDay = *data::DayNumberOf("2027-01-03", "");

TEST(RatesDay, IsWrittenIntoTheSentenceBeforeItsEnd) {
  const std::optional<std::string> day = RatesDayText(*data::DayNumberOf("2022-09-05", ""), data::EnglishDateNames());
  ASSERT_TRUE(day);
  EXPECT_EQ(*day, "5 September 2022");
  EXPECT_EQ(DatedSentence("The currency 100 US dollars can also be expressed as the following:-", *day),
            "The currency 100 US dollars can also be expressed as the following (rates of 5 September 2022):-");
  EXPECT_EQ(DatedSentence("Odd sentence", *day), "Odd sentence (rates of 5 September 2022)");
  EXPECT_EQ(RatesDayText(1e300, data::EnglishDateNames()), std::nullopt);
}

TEST(RatesDay, OldRatesAreThoseOfMoreThanAWeekAgo) {
  EXPECT_EQ(RatesAgeInDays(kJanuaryThirdDay - 7, kJanuaryThirdDay), 7);
  EXPECT_EQ(RatesAgeInDays(kJanuaryThirdDay - 7 + 0.75, kJanuaryThirdDay + 0.25), 7);  // the days count, not the hours
  EXPECT_EQ(OldRatesHint(7), std::nullopt);
  EXPECT_EQ(OldRatesHint(0), std::nullopt);
  EXPECT_EQ(OldRatesHint(-3), std::nullopt);  // a clock set back
  EXPECT_EQ(OldRatesHint(8), "Rates 8 days old: update them from the window menu.");
  EXPECT_EQ(RatesAgeInDays(*data::DayNumberOf("2022-09-05", ""), kJanuaryThirdDay), 1581);
}

TEST(RatesDay, ADayThatHasBegunNowhereIsInTheFuture) {
  // 4 January begins at 10:00 UTC on 3 January, in the last time zone (UTC+14).
  EXPECT_FALSE(IsFutureDay(kJanuaryThirdDay, kJanuaryThird));
  EXPECT_TRUE(IsFutureDay(kJanuaryThirdDay + 1, kJanuaryThird + hours(9)));
  EXPECT_FALSE(IsFutureDay(kJanuaryThirdDay + 1, kJanuaryThird + hours(10)));
  EXPECT_TRUE(IsFutureDay(kJanuaryThirdDay + 2, kJanuaryThird + hours(23)));
  EXPECT_TRUE(IsFutureDay(*data::DayNumberOf("2099-01-01", ""), kJanuaryThird));
}

TEST(RatesDay, TodayIsTheLocalCalendarDay) {
  {
    const test::ScopedVariable zone("TZ", "XST8");  // eight hours behind UTC, with no zone file needed
    tzset();
    EXPECT_EQ(LocalDayNumber(kJanuaryThird + hours(1)), kJanuaryThirdDay - 1);  // 5 p.m. on 2 January there
  }
  {
    const test::ScopedVariable zone("TZ", "UTC");
    tzset();
    EXPECT_EQ(LocalDayNumber(kJanuaryThird + hours(1)), kJanuaryThirdDay);
  }
  tzset();  // the test program's own zone again
}

TEST(RatesDay, IsTheDataFilesUpdatedValue) {
  const std::vector<std::byte> file =
      test::Dated(test::DataFileBytes({{"Currency", {test::Unit("US dollar(s)")}}}), 44809.5);
  EXPECT_EQ(data::UpdatedValueOf(files::MemorySource(file.data(), file.size())), 44809.5);
  EXPECT_EQ(data::UpdatedValueOf(files::MemorySource(file.data(), 20)), std::nullopt);
}

}  // namespace
}  // namespace kuc::rates
