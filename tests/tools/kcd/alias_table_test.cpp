// The aliases column of the data source: parsed, checked for uniqueness, written for kuc, and never
// part of the data file.
#include "tools/kcd/alias_table.h"

#include <gtest/gtest.h>

#include "converter/data/data_file_image.h"
#include "tools/kcd/source_text.h"

namespace kuc::kcd {
namespace {

// The degree sign stands here as UTF-8, as in a source file, while the parsed alias holds the
// single Windows-1252 byte B0. The aliases come last on their lines, which lets a test cut them
// off up to the line's end.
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
  // The literal is split because a hexadecimal escape takes every hex digit that follows: F would
  // otherwise be read as part of the number.
  EXPECT_EQ(source->categories[1].units[0].aliases, (std::vector<std::string>{"\xB0"
                                                                              "F",
                                                                              "degF"}));
  // One row is written for each alias, in the source's order, so a unit with two aliases fills two
  // rows. The byte B0 appears as octal 260, and since an octal escape ends after three digits, the
  // F behind it stays a letter.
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
  // Each round cuts one aliases key up to, but not including, the line break, so the lines stay
  // apart and the loop ends when no key is left.
  for (std::size_t at; (at = without.find(" aliases \"")) != std::string::npos;) {
    without.erase(at, without.find('\n', at) - at);
  }
  const auto a = ParseSource(kWithAliases, "t");
  const auto b = ParseSource(without, "t");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*data::EncodeDataFile(ToImage(*a)), *data::EncodeDataFile(ToImage(*b)));
}

TEST(AliasColumn, RefusesRepeatedAndEmptyAliases) {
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

// Aliases are split at blanks and phrases at commas, so only a phrase can hold several words.
// Within a phrase the outer blanks go and inner runs shrink to one, and the empty piece after the
// last comma is dropped. Phrases join the unit's aliases behind the single words, while weak
// aliases are kept in a list of their own.
TEST(AliasColumn, TakesPhrasesOfSeveralWordsAndWeakAliases) {
  const Result<DataSource, std::string> source = ParseSource(
      "category \"Area\"\n"
      "unit \"square foot|square feet\" factor 0.09290304 aliases \"sqft\" phrases \" sq  ft , square ft,\"\n"
      "category \"Capacitance\"\nunit \"farad(s)\" factor 1 aliases \"F\"\n"
      "category \"Temperature\"\nunit \"degree(s) Fahrenheit\" factor 5/9 weakaliases \"F\"\n",
      "t");
  ASSERT_TRUE(source) << source.error();
  EXPECT_EQ(source->categories[0].units[0].aliases, (std::vector<std::string>{"sqft", "sq ft", "square ft"}));
  EXPECT_EQ(source->categories[2].units[0].weakAliases, (std::vector<std::string>{"F"}));
  const std::string table = AliasTable(*source);
  EXPECT_NE(table.find("{\"Area\", \"square foot|square feet\", \"sq ft\"},\n"), std::string::npos);
  // The weak F is marked by a fourth value in its row, which is how it can stand beside the
  // farad's plain F.
  EXPECT_NE(table.find("{\"Temperature\", \"degree(s) Fahrenheit\", \"F\", true},\n"), std::string::npos);
  // A weak alias may be another unit's alias, but not another weak alias.
  EXPECT_EQ(ParseSource("category \"A\"\nunit \"a\" factor 1 weakaliases \"x\"\n"
                        "unit \"b\" factor 1 weakaliases \"x\"\n",
                        "t")
                .error(),
            "t:3: the alias \"x\" is already given on line 2");
  EXPECT_EQ(ParseSource("category \"A\"\nunit \"a\" factor 1 phrases \" , \"\n", "t").error(),
            "t:2: the phrases string names no phrase");
}

// Two categories are reciprocal when an amount in one times the same amount in the other gives the
// product: 5 litres per 100 km is 20 km per litre, and 5 times 20 is 100. Each side has to name
// the other with the same product, and the table gets a row for each direction.
TEST(ReciprocalCategories, NameEachOtherWithOneProductAndHoldNoOffset) {
  const std::string pair =
      "category \"Fuel consumption\" reciprocal \"Fuel economy\" product 100\n"
      "unit \"litre(s) per 100 km\" factor 1\n"
      "category \"Fuel economy\" reciprocal \"Fuel consumption\" product 100\n"
      "unit \"kilometre(s) per litre\" factor 1\n";
  const Result<DataSource, std::string> source = ParseSource(pair, "t");
  ASSERT_TRUE(source) << source.error();
  EXPECT_EQ(source->categories[0].reciprocal, "Fuel economy");
  EXPECT_EQ(source->categories[0].reciprocalProduct, 100);
  EXPECT_EQ(ReciprocalTable(*source),
            "// Made by kcd reciprocals from the conversion data source; not to be edited.\n"
            "{\"Fuel consumption\", \"Fuel economy\", 100},\n"
            "{\"Fuel economy\", \"Fuel consumption\", 100},\n");
  // The mark travels in kuc's table only: the data file is the same without it.
  std::string unmarked = pair;
  // The cut runs to the line's end and so takes the partner's name and the product along, leaving
  // a plain category line.
  for (std::size_t at; (at = unmarked.find(" reciprocal ")) != std::string::npos;) {
    unmarked.erase(at, unmarked.find('\n', at) - at);
  }
  EXPECT_EQ(*data::EncodeDataFile(ToImage(*source)), *data::EncodeDataFile(ToImage(*ParseSource(unmarked, "t"))));

  struct Refused {
    std::string source;
    std::string error;
  };
  // The first five pairs parse line by line and fail only when the categories are held against
  // each other or their units. The last two are refused for the line itself: the product of -1 is
  // reported although no category B exists either. An offset is reported on the unit's line, the
  // other faults on the category's.
  const Refused refused[] = {
      {"category \"A\" reciprocal \"B\" product 100\nunit \"a\" factor 1\n", "t:1: \"A\": no category is named \"B\""},
      {"category \"A\" reciprocal \"A\" product 1\nunit \"a\" factor 1\n",
       "t:1: \"A\": a category is not its own reciprocal"},
      {"category \"A\" reciprocal \"B\" product 100\nunit \"a\" factor 1\ncategory \"B\"\nunit \"b\" factor 1\n",
       "t:1: \"A\": \"B\" does not name it as its reciprocal"},
      {"category \"A\" reciprocal \"B\" product 100\nunit \"a\" factor 1\n"
       "category \"B\" reciprocal \"A\" product 10\nunit \"b\" factor 1\n",
       "t:1: \"A\": \"B\" gives the reciprocal another product"},
      {"category \"A\" reciprocal \"B\" product 1\nunit \"a\" factor 1 offset 3\n"
       "category \"B\" reciprocal \"A\" product 1\nunit \"b\" factor 1\n",
       "t:2: a unit of a reciprocal category has no offset"},
      {"category \"A\" reciprocal \"B\" product -1\n", "t:1: the reciprocal product must be a positive finite number"},
      {"category \"A\" reciprocal \"B\"\n",
       "t:1: category takes its name as one string, then optionally reciprocal \"NAME\" product NUMBER"},
  };
  for (const Refused& r : refused) {
    const Result<DataSource, std::string> parsed = ParseSource(r.source, "t");
    ASSERT_FALSE(parsed) << r.source;
    EXPECT_EQ(parsed.error(), r.error);
  }
}

// The quote, the backslash, the question mark, the line break and the byte B5 come out as
// three-digit octal escapes. The fixed length matters at the end: 2651 is read as the byte 265 and
// then the digit 1. The question mark is escaped because two in a row can begin a trigraph.
TEST(CppLiteral, EscapesEveryByteThatCouldEndOrBendTheLiteral) {
  EXPECT_EQ(CppLiteral("a\"b\\c?d\n\xB5"
                       "1"),
            "\"a\\042b\\134c\\077d\\012\\2651\"");
}

}  // namespace
}  // namespace kuc::kcd
