// The conversion arithmetic, value texts, result lines and ConvertCategory over a data file.
#include "converter/data/engine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "converter/data/wording.h"
#include "tests/support/data_file_builder.h"

namespace kuc::data {
namespace {

using test::Unit;

// Follows a quantity from the number entered to the finished result lines. StandardNumber applies
// the source unit's factor and subtracts its offset; UnitValue adds the target's offset back and
// divides by its factor, giving NaN for a zero factor. ValueText puts the value into the unit's
// pattern, ResultLine sets the unit's name before it, and ConvertCategory does this for each unit
// of a category.
TEST(Arithmetic, IsAffineAndNeverDividesByZero) {
  EXPECT_EQ(StandardNumber(34, 0.01, 0), 34.0L * 0.01);  // kept in extended precision, not made a double
  EXPECT_NE(StandardNumber(34, 0.01, 0), static_cast<long double>(0.34));
  EXPECT_EQ(StandardNumber(0, 1, -273.15f), 273.149993896484375);
  EXPECT_EQ(UnitValue(273.149993896484375, 1, -273.15f), 0.0L);
  EXPECT_EQ(UnitValue(1, 0.3048, 0), 1.0L / 0.3048);
  EXPECT_TRUE(std::isnan(UnitValue(1, 0, 0)));
}

// Each @ becomes the number followed by an underscore. ClipboardText depends on that marker: a
// marked value is followed by the unit's name, while an unmarked one stands alone.
TEST(ValueText, SimplePatternsCarryTheMarker) {
  EXPECT_EQ(ValueText(1.5L, "@", 0, '.'), "1.5_");
  EXPECT_EQ(ValueText(1.5L, "@ and @", 0, '.'), "1.5_ and 1.5_");
  EXPECT_EQ(ValueText(1.5L, "\xA3@", 0, '.'),
            "\xA3"
            "1.5_");
  EXPECT_EQ(ValueText(1.5L, "# @", 12, '.'), "# 1.5_");  // "#" is plain text in a simple pattern
  EXPECT_EQ(ValueText(7, "no placeholder", 0, '.'), "no placeholder");
  EXPECT_EQ(ValueText(2.25L, "@", 0, ','), "2,25_");
}

// A ~ takes the whole part and # the remaining fraction times the sub-units: 5.25 with 12 gives 5
// and 0.25 x 12 = 3. The sign is written once, on the whole part. In these patterns @ carries no
// marker and shows three decimals, so 1.23456 becomes 1.235.
TEST(ValueText, CompoundPatternsSplitTheWholeAndSubUnits) {
  struct Case {
    long double value;
    std::int16_t subUnits;
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      {5.25L, 12, "~ ft # in", "5 ft 3 in"},          {-5.25L, 12, "~ ft # in", "-5 ft 3 in"},
      {5.999L, 12, "~ ft # in", "5 ft 12 in"},  // the sub-unit part rounds up and is not carried
      {5.75L, 60, "~ h # min", "5 h 45 min"},         {0.5L, 14, "~ st # lb", "0 st 7 lb"},
      {2.5L, 16, "@ = ~ lb # oz", "2.5 = 2 lb 8 oz"}, {1.23456L, 12, "@ ~", "1.235 1"},
      {3e9L, 12, "~ ft # in", "3000000000 ft 0 in"},  // beyond 32 bits the whole part is still written in full
      {1e25L, 12, "~", "10000000000000000000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValueText(c.value, c.pattern, c.subUnits, '.'), c.text) << static_cast<double>(c.value);
  }
}

TEST(ValueText, IsCutTo255Characters) {
  // Each @ grows to the eight characters of 1.23456_, so 39 of them would need 312.
  const std::string pattern(39, '@');
  EXPECT_EQ(ValueText(1.23456L, pattern, 0, '.').size(), 255u);
  EXPECT_EQ(ValueText(123456.789L, "~" + std::string(38, '@'), 0, '.').size(), 255u);
}

TEST(ResultLine, JoinsTheNameInItsFormAndTheValue) {
  EXPECT_EQ(ResultLine(Unit("metre(s)"), 1, '.'), "metre|1_");
  EXPECT_EQ(ResultLine(Unit("metre(s)"), 2, '.'), "metres|2_");
  EXPECT_EQ(ResultLine(Unit("metre(s)"), 1.000001, '.'), "metres|1_");
  EXPECT_EQ(ResultLine(Unit("foot|feet", 0.3048), 0.3048, '.'), "foot|1_");
  // One by its definition, but not in the factors' binary values: 12 inches in feet, 1000 grams in
  // kilograms; the name follows the 15 digits the factors hold.
  EXPECT_EQ(ResultLine(Unit("foot|feet", 0.3048), 12 * static_cast<long double>(0.0254), '.'), "foot|1_");
  EXPECT_EQ(ResultLine(Unit("kilogram(s)", 1), 1000 * static_cast<long double>(0.001), '.'), "kilogram|1_");
  EXPECT_EQ(ResultLine(Unit("metre(s)"), 1.00000000000001L, '.'), "metres|1_");  // 1 at five decimals, not at 15 digits
  const std::string longName(49, 'n');
  EXPECT_EQ(ResultLine(Unit(longName, 1, 0, std::string(39, '@')), 123456.78901, '.').size(), 255u);
}

// kuc's lines: a number too long for the line is written with an exponent and its 15 digits; a line that
// fits is the window's.
TEST(ResultLineInFull, WritesWithAnExponentOnlyWhatWouldBeCut) {
  EXPECT_EQ(ResultLineInFull(Unit("metre(s)", 1), 2, '.'), "metres|2_");
  EXPECT_EQ(ResultLineInFull(Unit("picometre(s)", 1e-12), 1e300L, '.'), "picometres|1E312_");
  EXPECT_EQ(ResultLineInFull(Unit("foot|feet", 0.3048), -1e300L, ','), "feet|-3,28083989501312E300_");
  EXPECT_EQ(ResultLineInFull(Unit("feet and inches", 0.3048, 0, "~ ft # in"), 1e300L, '.'),
            "feet and inches|3.28083989501312E300 ft 0 in");
  EXPECT_EQ(ResultLine(Unit("picometre(s)", 1e-12), 1e300L, '.').size(), 255u) << "the window's line is cut";
}

// Members are initialised in the order of their declaration, so categories_ must stay before
// bytes_, and bytes_ before file_.
class ConvertCategoryTest : public ::testing::Test {
 protected:
  const std::vector<CategoryRecord> categories_ = {
      {"Temperature", {Unit("kelvin"), Unit("degree(s) Celsius", 1, -273.15f)}},
      {"Length",
       {Unit("metre(s)"), Unit("centimetre(s)", 0.01), Unit("foot|feet", 0.3048),
        Unit("feet and inches", 0.3048, 0, "~ ft # in")}},
  };
  const std::vector<std::byte> bytes_ = test::DataFileBytes(categories_);
  const files::MemorySource file_{bytes_};
};

TEST_F(ConvertCategoryTest, GivesEveryUnitInFileOrderIncludingTheSource) {
  std::vector<CategoryRecord> categories = categories_;
  categories[1].units[3].subUnitFactor = 12;
  const std::vector<std::byte> bytes = test::DataFileBytes(categories);
  // 34 centimetres are 0.34 metres, and 0.34 / 0.3048 = 1.11549 feet. The fraction 0.11549 x 12 =
  // 1.386 is written with one decimal as 1.4 inches.
  const auto lines =
      ConvertCategory(files::MemorySource(bytes), test::UnitPosition(categories, 1, 1), "Length", 34, '.');
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"metres|0.34_", "centimetres|34_", "feet|1.11549_",
                                              "feet and inches|1 ft 1.4 in"}));
  EXPECT_EQ(ClipboardText((*lines)[2]), "1.11549 feet");
  EXPECT_EQ(ClipboardText((*lines)[3]), "1 ft 1.4 in");
}

// The offset is held as a 32-bit float: -273.15 is -273.149993896484375.
TEST_F(ConvertCategoryTest, ShiftsScalesWithAnOffset) {
  const auto lines = ConvertCategory(file_, test::UnitPosition(categories_, 0, 1), "Temperature", 0, '.');
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"kelvin|273.14999_", "degrees Celsius|0_"}));
  const auto back = ConvertCategory(file_, test::UnitPosition(categories_, 0, 0), "Temperature", 300, '.');
  // 300 - 273.149993896 = 26.850006104, which five decimals round up to 26.85001.
  EXPECT_EQ(*back, (std::vector<std::string>{"kelvin|300_", "degrees Celsius|26.85001_"}));
}

TEST_F(ConvertCategoryTest, ReturnsTheReadErrorWithNoLines) {
  std::vector<std::byte> damaged = bytes_;
  damaged[0] = std::byte{'X'};
  const auto lines =
      ConvertCategory(files::MemorySource(damaged), test::UnitPosition(categories_, 1, 0), "Length", 1, '.');
  ASSERT_FALSE(lines);
  EXPECT_EQ(lines.error().kind, ReadError::BadMagic);
  // An unknown category is a success with no lines, unlike the damaged header above, so a caller
  // has to check for both.
  const auto missing = ConvertCategory(file_, test::UnitPosition(categories_, 1, 0), "Gone", 1, '.');
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->empty());
}

}  // namespace
}  // namespace kuc::data
