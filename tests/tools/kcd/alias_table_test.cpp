// The aliases column of the data source: parsed, checked for uniqueness, written for kuc, and never
// part of the data file.
#include "alias_table.h"

#include <gtest/gtest.h>

#include "data/data_file_image.h"
#include "source_text.h"

namespace kuc::kcd {
namespace {

constexpr const char* kWithAliases = R"src(category "Speed"
unit "km per hour" factor 1000/3600 aliases "km/h kph"
unit "mile(s) per hour" factor 1609.344/3600 aliases "mph"
category "Temperature"
unit "degree(s) Fahrenheit" factor 5/9 offset 32.0000439453125 aliases "°F degF"
)src";

TEST(AliasColumn, IsParsedAndWrittenAsCppForKuc) {
  const Result<DataSource, std::string> source = ParseSource(kWithAliases, "t");
  ASSERT_TRUE(source) << source.error();
  EXPECT_EQ(source->categories[0].units[0].aliases, (std::vector<std::string>{"km/h", "kph"}));
  // The degree sign is two bytes in the UTF-8 source but the single byte B0 once parsed. The
  // expected literal is split because a hexadecimal escape would otherwise take the F as another
  // digit.
  EXPECT_EQ(source->categories[1].units[0].aliases, (std::vector<std::string>{"\xB0"
                                                                              "F",
                                                                              "degF"}));
  // There is one row for each alias, in source order, with category and unit repeated. B0 is
  // written as octal \260; an octal escape ends after three digits, so the F that follows stays a
  // letter.
  EXPECT_EQ(AliasTable(*source),
            "// Made by kcd aliases from the conversion data source; not to be edited.\n"
            "{\"Speed\", \"km per hour\", \"km/h\"},\n"
            "{\"Speed\", \"km per hour\", \"kph\"},\n"
            "{\"Speed\", \"mile(s) per hour\", \"mph\"},\n"
            "{\"Temperature\", \"degree(s) Fahrenheit\", \"\\260F\"},\n"
            "{\"Temperature\", \"degree(s) Fahrenheit\", \"degF\"},\n");
}

TEST(AliasColumn, StaysOutOfTheDataFile) {
  std::string without = kWithAliases;
  // Cuts from each aliases column to the end of its line and keeps the newline. This works because
  // aliases is the last column in the sample; anything after it would be lost too.
  for (std::size_t at; (at = without.find(" aliases \"")) != std::string::npos;) {
    without.erase(at, without.find('\n', at) - at);
  }
  const auto a = ParseSource(kWithAliases, "t");
  const auto b = ParseSource(without, "t");
  ASSERT_TRUE(a && b);
  // The images are compared in encoded form, so an alias that leaked into any byte of the file
  // would show.
  EXPECT_EQ(*data::EncodeDataFile(ToImage(*a)), *data::EncodeDataFile(ToImage(*b)));
}

TEST(AliasColumn, RefusesRepeatedAndEmptyAliases) {
  // The two units are in different categories, which shows that an alias must be unique in the
  // whole source. The error names both lines, the repeat on 4 and the first use on 2.
  EXPECT_EQ(
      ParseSource(
          "category \"A\"\nunit \"a\" factor 1 aliases \"x\"\ncategory \"B\"\nunit \"b\" factor 1 aliases \"y x\"\n",
          "t")
          .error(),
      "t:4: the alias \"x\" is already given on line 2");
  EXPECT_EQ(ParseSource("category \"A\"\nunit \"a\" factor 1 aliases \"  \"\n", "t").error(),
            "t:2: the aliases string names no alias");
  EXPECT_EQ(ParseSource("category \"A\"\nunit \"a\" factor 1 aliases x\n", "t").error(),
            "t:2: the aliases are one string, separated by blanks");
}

TEST(CppLiteral, EscapesEveryByteThatCouldEndOrBendTheLiteral) {
  // The quote, backslash, question mark and newline become three-digit octal escapes, as does the
  // byte B5. The 1 after it checks that a following digit is not absorbed: \2651 reads as \265 and
  // then 1.
  EXPECT_EQ(CppLiteral("a\"b\\c?d\n\xB5"
                       "1"),
            "\"a\\042b\\134c\\077d\\012\\2651\"");
}

}  // namespace
}  // namespace kuc::kcd
