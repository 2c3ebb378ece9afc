// The data tools' date and time texts against day numbers: every field at and past its limit.
#include "converter/data/day_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace kuc::data {
namespace {

struct DayRow {
  const char* date;
  const char* time;
  std::optional<double> day;  // nothing: refused
};

TEST(DayNumberOf, ReadsDaysOfTheYears1To9999AndTimesOfTheDay) {
  const DayRow rows[] = {
      {"1899-12-30", "", 0},
      {"2022-09-05", "", 44809},
      {"2022-09-05", "12:00:00", 44809.5},
      {"2022-09-05", "23:59:59", 44809 + 86399 / 86400.0},
      {"0001-01-01", "", -693593},
      {"9999-12-31", "", 2958465},
      {"2024-02-29", "", 45351},
      {"0000-01-01", "", std::nullopt},  // the calendar has no year 0
      {"2023-02-29", "", std::nullopt},
      {"2022-13-01", "", std::nullopt},
      {"2022-00-10", "", std::nullopt},
      {"2022-09-00", "", std::nullopt},
      {"2022-09-31", "", std::nullopt},
      {"2022-09-05", "24:00:00", std::nullopt},
      {"2022-09-05", "23:60:00", std::nullopt},
      {"2022-09-05", "23:59:60", std::nullopt},
      {"2022-09-05", "1:00:00", std::nullopt},
      {"2022-9-05", "", std::nullopt},
      {"2022/09/05", "", std::nullopt},
      {"2022-09-0x", "", std::nullopt},
      {"2022-09-05", "12-00-00", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const DayRow& row : rows) {
    EXPECT_EQ(DayNumberOf(row.date, row.time), row.day) << row.date << " " << row.time;
  }
}

TEST(DateTextOf, WritesWhatReadsBackToTheSameNumber) {
  EXPECT_EQ(DateTextOf(44809), "2022-09-05");
  EXPECT_EQ(DateTextOf(44809.5), "2022-09-05 12:00:00");
  EXPECT_EQ(DateTextOf(2958465), "9999-12-31");
  // Not a whole second, before the data's first day, after 9999, or not a number: no text.
  EXPECT_EQ(DateTextOf(44809.1234567), std::nullopt);
  EXPECT_EQ(DateTextOf(-1), std::nullopt);
  EXPECT_EQ(DateTextOf(2958466), std::nullopt);
  EXPECT_EQ(DateTextOf(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  for (const double day : {0.0, 1.0, 36220.25, 44809.75}) {
    const std::optional<std::string> text = DateTextOf(day);
    ASSERT_TRUE(text) << day;
    const std::size_t space = text->find(' ');
    EXPECT_EQ(DayNumberOf(text->substr(0, space), space == std::string::npos ? "" : text->substr(space + 1)), day);
  }
}

}  // namespace
}  // namespace kuc::data
