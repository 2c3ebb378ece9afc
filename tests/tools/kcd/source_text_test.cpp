// The data source: parsing, the layout's limits, and build, dump, build giving the same bytes.
#include "tools/kcd/source_text.h"

#include <gtest/gtest.h>

#include "converter/data/data_file_image.h"

namespace kuc::kcd {
namespace {

constexpr const char* kSource = R"src(# a small source
version "1a"
updated 2022-09-05 12:30:00
category "Temperature"
unit "degree(s) Celsius" factor 1 offset 0.0000244140625 units "tempC()" min -274
unit "kelvin(s)" factor 1 offset 273.1500244140625 units "K" min -1 # comment after a unit
category "Length"
unit "metre(s)" factor 1 units "m" min -1
unit "feet and inches" factor 0.3048 pattern "~ ft # in" subunits 12 units "ft"
unit "micrometre(s) (µm)" factor 1e-6
unit "quote \" and \\ and \x81" factor 1/3 max 100
category "Empty"
)src";

std::vector<std::byte> Build(std::string_view text) {
  const Result<DataSource, std::string> source = ParseSource(text, "test.txt");
  // An ASSERT cannot be used in a function that returns a value, so a failed parse is recorded
  // here and yields no bytes.
  EXPECT_TRUE(source) << (source ? "" : source.error());
  if (!source) return {};
  return *data::EncodeDataFile(ToImage(*source));
}

TEST(ParseSource, ReadsEveryField) {
  const Result<DataSource, std::string> source = ParseSource(kSource, "test.txt");
  ASSERT_TRUE(source) << source.error();
  // The whole part counts days and the fraction is the time of day: 12:30 is 12.5 / 24 of a day.
  EXPECT_EQ(source->updated, 44809.0 + 12.5 / 24);
  ASSERT_EQ(source->categories.size(), 3u);
  const SourceUnit& kelvin = source->categories[0].units[1];
  // The offset is a 32-bit float. The source gives a value that a float holds exactly, so it can
  // be compared without a tolerance.
  EXPECT_EQ(kelvin.record.offset, 273.1500244140625f);
  EXPECT_EQ(kelvin.record.minValue, -1);
  EXPECT_EQ(kelvin.gnuUnits, "K");
  EXPECT_EQ(kelvin.line, 6);
  const std::vector<SourceUnit>& length = source->categories[1].units;
  EXPECT_EQ(length[1].record.pattern, "~ ft # in");
  EXPECT_EQ(length[1].record.subUnitFactor, 12);
  EXPECT_EQ(length[2].record.name, "micrometre(s) (\xB5m)");  // Windows-1252
  // The byte 81 has no character in Windows-1252, so the source can give it only as an escape.
  EXPECT_EQ(length[3].record.name, "quote \" and \\ and \x81");
  EXPECT_EQ(length[3].record.factor, 1.0 / 3);
  EXPECT_EQ(length[3].record.maxValue, 100);
  EXPECT_TRUE(source->categories[2].units.empty());
}

// The bytes are compared and not the texts, because a dump need not repeat the source's comments
// or spelling. What must survive is all that the data file holds, including a category without
// units.
TEST(DumpSource, ReadsBackToTheSameBytes) {
  const std::vector<std::byte> first = Build(kSource);
  const auto image = data::DecodeDataFile(files::MemorySource(first));
  ASSERT_TRUE(image);
  const std::string dumped = DumpSource(*image);
  EXPECT_EQ(Build(dumped), first) << dumped;
  EXPECT_NE(dumped.find("updated 2022-09-05 12:30:00"), std::string::npos);

  // A day number that no date and time in seconds writes exactly is dumped as the number.
  const std::vector<std::byte> raw = Build("updated 44809.123456789\n");
  const std::string rawDump = DumpSource(*data::DecodeDataFile(files::MemorySource(raw)));
  EXPECT_NE(rawDump.find("updated 44809.123456789"), std::string::npos);
  EXPECT_EQ(Build(rawDump), raw);
}

TEST(ParseSource, ReportsTheFirstViolationWithItsLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Lines are counted from 1, and a fault is reported on the line that holds it, a repeated name
  // on its second use. Some cases sit just past a limit: -1000000000 fits 32 bits but has eleven
  // characters, and 1e39 is finite but too large for a 32-bit float. Names that differ only in
  // case count as the same. The euro sign exists in Windows-1252, so it is the snowman that gets
  // the last category name refused.
  const Case cases[] = {
      {"unit \"m\" factor 1", "test.txt:1: a unit before the first category"},
      {"category \"L\"\nunit \"m\"", "test.txt:2: a unit needs a factor"},
      {"category \"L\"\nunit \"m\" factor 0", "test.txt:2: the factor must be a non-zero finite number"},
      {"category \"L\"\nunit \"m\" factor 1/0", "test.txt:2: the factor must be a non-zero finite number"},
      {"category \"L\"\nunit \"m\" factor 1 offset 1e39", "test.txt:2: the offset must be a finite 32-bit number"},
      {"category \"L\"\nunit \"m_x\" factor 1", "test.txt:2: a name or pattern holds \"_\", the number end marker"},
      {"category \"L\"\nunit \"a|b|c\" factor 1", "test.txt:2: a name holds \"|\" more than once"},
      {"category \"L\"\nunit \"m\" factor 1 colour 3", "test.txt:2: unknown key colour"},
      {"category \"L\"\nunit \"m\" factor 1 factor 2", "test.txt:2: the key factor is repeated"},
      {"category \"L\"\nunit \"m\" factor 1 min -1000000000",
       "test.txt:2: min is a 32-bit integer of at most ten characters"},
      {"category \"L\"\nunit \"m\" factor 1 subunits 40000", "test.txt:2: subunits is an integer from -32768 to 32767"},
      {"category \"€uro ☃\"", "test.txt:1: \"€uro ☃\" holds a character that Windows-1252 lacks"},
      {"category \"unclosed", "test.txt:1: a string is not closed"},
      {"colour \"red\"", "test.txt:1: unknown keyword \"colour\""},
      // A second category or unit of a name could never be chosen: the readers find the first.
      {"category \"Length\"\nunit \"m\" factor 1\ncategory \"length\"",
       "test.txt:3: the category \"length\" is already named on line 1"},
      {"category \"L\"\nunit \"metre(s)\" factor 1\nunit \"Metre(s)\" factor 2",
       "test.txt:3: the unit \"Metre(s)\" is already in the category, on line 2"},
      {"updated 2022-02-30",
       "test.txt:1: updated takes a date YYYY-MM-DD with an optional time HH:MM:SS, or a day number"},
  };
  for (const Case& c : cases) {
    const Result<DataSource, std::string> source = ParseSource(c.text, "test.txt");
    ASSERT_FALSE(source) << c.text;
    EXPECT_EQ(source.error(), c.error) << c.text;
  }
}

TEST(ParseSource, EnforcesTheLayoutsLimits) {
  // A name of 49 bytes is the longest allowed; one more is refused below.
  const std::string unit = "unit \"" + std::string(49, 'n') + "\" factor 1\n";
  EXPECT_TRUE(ParseSource("category \"L\"\n" + unit, "t"));
  EXPECT_EQ(ParseSource("category \"L\"\nunit \"" + std::string(50, 'n') + "\" factor 1\n", "t").error(),
            "t:2: a unit name is at most 49 bytes");
  EXPECT_EQ(ParseSource("category \"" + std::string(100, 'c') + "\"\n", "t").error(),
            "t:1: a category name is at most 99 bytes");

  std::string many = "category \"L\"\n";
  for (int i = 0; i < 256; ++i) many += unit;
  EXPECT_EQ(ParseSource(many, "t").error(), "t:257: more than 255 units in a category");

  // 40 categories of 255 units reach beyond byte 1,000,000, where positions no longer fit six digits.
  std::string large;
  // These 10,200 units repeat their names too, and so do the categories; again the limit must be
  // reported first.
  for (int c = 0; c < 40; ++c) {
    large += "category \"C\"\n";
    for (int i = 0; i < 255; ++i) large += unit;
  }
  const Result<DataSource, std::string> tooLarge = ParseSource(large, "t");
  ASSERT_FALSE(tooLarge);
  // Only a part of the message is compared, since the line on which the limit is passed depends on
  // the size of the records.
  EXPECT_NE(tooLarge.error().find("the unit record would begin beyond byte 1,000,000"), std::string::npos);
}

}  // namespace
}  // namespace kuc::kcd
