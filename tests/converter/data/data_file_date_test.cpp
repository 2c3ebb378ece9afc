// The date of the conversion data: the day a day number falls on, the ordinal suffixes and the text.
#include "converter/data/data_file_date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/locale/date_names.h"

namespace kuc::data {
namespace {

// The fourth field is the weekday counted from Sunday as 0, so 30 December 1899 is 6, a Saturday.
// Cutting towards zero puts both 0.99 and -0.5 on day 0, and -1.5 on day -1.
TEST(CivilDateOf, CountsDaysFrom30December1899CutTowardsZero) {
  EXPECT_EQ(CivilDateOf(0), (CivilDate{1899, 12, 30, 6}));
  EXPECT_EQ(CivilDateOf(0.99), (CivilDate{1899, 12, 30, 6}));
  EXPECT_EQ(CivilDateOf(-0.5), (CivilDate{1899, 12, 30, 6}));
  EXPECT_EQ(CivilDateOf(-1.5), (CivilDate{1899, 12, 29, 5}));
  EXPECT_EQ(CivilDateOf(36220), (CivilDate{1999, 3, 1, 1}));
  // Years 1 to 9999 are the range. 2958465.9 is cut to the last day and still counts, while one
  // whole day beyond either end gives no date.
  EXPECT_EQ(CivilDateOf(-693593), (CivilDate{1, 1, 1, 1}));
  EXPECT_EQ(CivilDateOf(2958465.9), (CivilDate{9999, 12, 31, 5}));
  EXPECT_EQ(CivilDateOf(-693594), std::nullopt);
  EXPECT_EQ(CivilDateOf(2958466), std::nullopt);
  // Infinity, NaN and 1e300 have to be refused before any conversion to an integer, which C++
  // leaves undefined for them.
  EXPECT_EQ(CivilDateOf(std::numeric_limits<double>::infinity()), std::nullopt);
  EXPECT_EQ(CivilDateOf(std::nan("")), std::nullopt);
  EXPECT_EQ(CivilDateOf(1e300), std::nullopt);
}

TEST(OrdinalSuffix, FirstSecondThirdAndTheRestTheTeensIncluded) {
  std::string suffixes;
  // One string holds the whole month, so 11 to 13 with "th" can be seen against 21 to 23, which
  // take "st", "nd" and "rd" again.
  for (unsigned day = 1; day <= 31; ++day) suffixes += std::string(OrdinalSuffix(day)) + " ";
  EXPECT_EQ(suffixes,
            "st nd rd th th th th th th th "  // 1-10
            "th th th th th th th th th th "  // 11-20
            "st nd rd th th th th th th th "  // 21-30
            "st ");                           // 31
}

TEST(LongDateText, WritesTheFourDigitYear) {
  EXPECT_EQ(LongDateText({1999, 3, 1, 1}, EnglishDateNames()), "Monday 1st March, 1999");
  EXPECT_EQ(LongDateText({1, 1, 1, 1}, EnglishDateNames()), "Monday 1st January, 0001");
  DateNames german = EnglishDateNames();
  // Weekdays are indexed from Sunday as 0, but months from January as 0, so month 3 of the date is
  // months[2]. The suffix stays English whatever the names are.
  german.weekdays[1] = "Montag";
  german.months[2] = "M\xE4rz";
  EXPECT_EQ(LongDateText({1999, 3, 1, 1}, german), "Montag 1st M\xE4rz, 1999");
}

TEST(UserLongDateNames, AreTheLocalesOrEnglish) {
  // LC_ALL outranks LC_TIME and LANG, so it alone sets the locale here. The second name stands for
  // a locale that is not installed, and the names then fall back to English.
  for (const char* locale : {"C", "xx_NOWHERE.UTF-8"}) {
    ::setenv("LC_ALL", locale, 1);
    const locale::LongDateNames names = locale::UserLongDateNames();
    EXPECT_EQ(names.weekdays, EnglishDateNames().weekdays) << locale;
    EXPECT_EQ(names.months, EnglishDateNames().months) << locale;
  }
  ::unsetenv("LC_ALL");
}

}  // namespace
}  // namespace kuc::data
