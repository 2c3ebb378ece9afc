// Results as a user reads them, from the typed quantity through the shipped data to the shown text:
// every digit shown is one the arithmetic holds, and a value that is not zero never reads as "0".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "converter/data/data_file_reader.h"
#include "converter/data/decimal_text.h"
#include "converter/data/engine.h"
#include "converter/data/number_format.h"
#include "converter/data/wording.h"
#include "platform/files/paths.h"

namespace kuc {
namespace {

const std::string kShippedFile = files::ToWindowsPath(KUC_SHIPPED_DATA_FILE);

// The value text of the target unit's line when the typed quantity is converted from the source unit.
std::string Shown(const std::string& typed, const std::string& category, const std::string& from,
                  const std::string& to) {
  const std::optional<double> quantity = data::ParseDecimal(typed, '.');
  if (!quantity) return "(no quantity)";
  const data::CategoryNames categories = data::ReadCategories(kShippedFile);
  const auto place = std::find(categories.names.begin(), categories.names.end(), category);
  if (place == categories.names.end()) return "(no category)";
  const auto units = data::ReadUnits(kShippedFile, category, static_cast<int>(place - categories.names.begin()));
  if (!units) return "(read error)";
  const auto source =
      std::find_if(units->begin(), units->end(), [&](const data::UnitEntry& unit) { return unit.name == from; });
  if (source == units->end()) return "(no unit " + from + ")";
  const auto lines = data::ConvertCategory(kShippedFile, source->position, category, *quantity, '.');
  if (!lines) return "(read error)";
  for (const std::string& line : *lines) {
    const std::size_t bar = line.find('|');
    if (line.substr(0, bar) == to) return line.substr(bar + 1);
  }
  return "(no line " + to + ")";
}

TEST(ShownResults, HoldOnlyTheDigitsTheArithmeticHolds) {
  struct Case {
    const char* typed;
    const char* category;
    const char* from;
    const char* to;  // the line's name as shown
    const char* text;
  };
  const Case cases[] = {
      // The quantity is the double read from its text: 26.2, not the 32-bit 26.2000007629...
      {"26.2", "Length", "mile(s)", "metres", "42164.8128_"},
      {"26.2", "Length", "mile(s)", "feet", "138336_"},
      {"26.2", "Length", "mile(s)", "kilometres", "42.16481_"},
      {"0.1", "Length", "metre(s)", "picometres", "100000000000_"},
      // Taken to 15 digits: the factors' binary noise (1000000000000.00002) does not show.
      {"1", "Length", "metre(s)", "picometres", "1000000000000_"},
      {"34", "Length", "centimetre(s)", "picometres", "340000000000_"},
      // "~" and "#" are worked out from the value as shown.
      {"26.2", "Length", "mile(s)", "feet and inches", "138336 ft 0 in"},
      {"5.999", "Length", "foot|feet", "feet and inches", "5 ft 12 in"},
      // Not zero, so never "0": scientific form with six digits, the marker kept for the clipboard.
      {"26.2", "Length", "mile(s)", "astronomical units", "2.81854E-7_"},
      {"26.2", "Length", "mile(s)", "light years", "4.45682E-12_"},
      {"26.2", "Length", "mile(s)", "parsecs", "1.36647E-12_"},
      {"1", "Data storage", "byte(s)", "petabytes (PB)", "1E-15_"},
      {"1", "Time", "second(s)", "weeks", "1.65344E-6_"},
      {"0", "Length", "metre(s)", "parsecs", "0_"},
      // Rounded once: 6306210707407444.7 exactly, 6306210707407444.98 as computed, never first the
      // double 6306210707407445 that would read ...450.
      {"866.719", "Data storage", "yottabyte(s) (YB)", "tebibits (Tibit)", "6306210707407440_"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(c.typed, c.category, c.from, c.to), c.text) << c.typed << " " << c.from << " in " << c.to;
  }
}

// Every pair of temperature scales, both ways, at points where the readings are round: the offsets'
// 32-bit error never shows, and a reading within it of zero is "0", never "-0" nor "-1.01725E-6".
TEST(ShownResults, TemperaturesAtRoundPointsReadExactlyBothWays) {
  const char* const units[] = {"degree(s) Celsius", "degree(s) Fahrenheit", "kelvin(s)",
                               "degree(s) Rankine", "degree(s) R\351aumur", "gas mark(s)"};
  const char* const shown[] = {"degrees Celsius", "degrees Fahrenheit", "kelvins",
                               "degrees Rankine", "degrees R\351aumur", "gas marks"};
  // The readings of each scale at 0, -40, 37, 100 and 1000 degrees Celsius.
  const std::vector<std::vector<std::string>> points = {
      {"0", "32", "273.15", "491.67", "0", "-8.72"},          {"-40", "-40", "233.15", "419.67", "-32", "-11.6"},
      {"37", "98.6", "310.15", "558.27", "29.6", "-6.056"},   {"100", "212", "373.15", "671.67", "80", "-1.52"},
      {"1000", "1832", "1273.15", "2291.67", "800", "63.28"},
  };
  for (const std::vector<std::string>& readings : points) {
    for (std::size_t from = 0; from < readings.size(); ++from) {
      for (std::size_t to = 0; to < readings.size(); ++to) {
        EXPECT_EQ(Shown(readings[from], "Temperature", units[from], shown[to]), readings[to] + "_")
            << readings[from] << " " << units[from] << " in " << shown[to];
      }
    }
  }
}

// The small end: where five decimals would leave fewer than four significant digits of a value they do
// not hold exactly, six digits are shown; what the pattern holds exactly keeps its short form.
TEST(ShownResults, SmallValuesKeepSixDigitsUnlessThePatternHoldsThemExactly) {
  struct Case {
    const char* typed;
    const char* category;
    const char* from;
    const char* to;
    const char* text;
  };
  const Case cases[] = {
      {"1", "Length", "micrometre(s) (\xB5m)", "inches", "3.93701E-5_"},
      {"1", "Length", "micrometre(s) (\xB5m)", "picas (1/6 inch)", "0.00023622_"},
      {"1", "Length", "micrometre(s) (\xB5m)", "points (1/72 inch)", "0.00283465_"},
      {"1", "Length", "micrometre(s) (\xB5m)", "feet", "3.28084E-6_"},
      {"1", "Mass", "milligram(s)", "ounces", "3.5274E-5_"},
      {"1", "Mass", "milligram(s)", "troy ounces", "3.21507E-5_"},
      {"1", "Length", "millimetre(s)", "light years", "1.057E-19_"},
      // Held exactly by five decimals: unchanged.
      {"1", "Length", "micrometre(s) (\xB5m)", "millimetres", "0.001_"},
      {"1", "Length", "centimetre(s)", "kilometres", "0.00001_"},
      {"1", "Mass", "milligram(s)", "grams", "0.001_"},
      // Four digits or more left: unchanged.
      {"1", "Length", "centimetre(s)", "feet", "0.03281_"},
      {"1", "Length", "inch|inches", "metres", "0.0254_"},
      // Near a temperature's zero, no digit below the stored offsets' error: 32.001 degrees Fahrenheit is
      // 0.000555... degrees Celsius, computed 0.0005545 with an error of up to 1.06e-6.
      {"32.001", "Temperature", "degree(s) Fahrenheit", "degrees Celsius", "0.00055_"},
      {"0.0001", "Temperature", "degree(s) Celsius", "degrees R\351aumur", "0.00008_"},
      {"0.00001", "Temperature", "degree(s) Celsius", "degrees R\351aumur", "8E-6_"},
      // Compound patterns are unchanged.
      {"1", "Length", "micrometre(s) (\xB5m)", "feet and inches", "0 ft 0 in"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(c.typed, c.category, c.from, c.to), c.text) << c.typed << " " << c.from << " in " << c.to;
  }
}

TEST(ShownResults, KeepTheRulesOfEachPattern) {
  struct Case {
    long double value;
    const char* pattern;
    std::int16_t subUnits;
    const char* text;
  };
  const Case cases[] = {
      {273.149993896484375L, "@", 0, "273.14999_"},  // 0 degrees Celsius held as a 32-bit offset
      {0.000004L, "@", 0, "4E-6_"},
      {-0.0000012345678L, "@", 0, "-1.23457E-6_"},
      {0.000005L, "@", 0, "5E-6_"},
      {5.25L, "~ ft # in", 12, "5 ft 3 in"},
      {-5.25L, "~ ft # in", 12, "-5 ft 3 in"},
      {5.999L, "~ ft # in", 12, "5 ft 12 in"},
      {138335.99999999999854L, "~ ft # in", 12, "138336 ft 0 in"},
      {0.0001L, "@ = ~ lb # oz", 16, "1E-4 = 0 lb 0 oz"},
      {2.675, "@", 0, "2.675_"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data::ValueText(c.value, c.pattern, c.subUnits, '.'), c.text) << static_cast<double>(c.value);
  }
  EXPECT_EQ(data::FormatShownNumber(0.125L, data::kSentencePattern, '.'), "0.13");
  EXPECT_EQ(data::FormatShownNumber(-0.125L, data::kSentencePattern, '.'), "-0.13");
  EXPECT_EQ(data::FormatShownNumber(0.0000044568242L, data::kSimplePattern, ','), "4,45682E-6");
  EXPECT_EQ(data::FormatShownNumber(-0.0L, data::kSimplePattern, '.'), "0");
  EXPECT_EQ(data::FormatShownNumber(8.324159e-4905L, data::kSimplePattern, '.'), "8.32416E-4905");
  EXPECT_EQ(data::ShownValue(8.324159e-4905L), 8.324159e-4905L);
  EXPECT_EQ(data::ClipboardText("parsecs|1.36647E-12_"), "1.36647E-12 parsecs");
  EXPECT_EQ(data::ResultSentence("Length", 0.001, "metre(s)", '.'),
            "The length 0.001 metres can also be expressed as the following:-");
}

}  // namespace
}  // namespace kuc
