// Plural names, replacement, the result sentence and the clipboard text.
#include "converter/data/wording.h"

#include <gtest/gtest.h>

namespace kuc::data {
namespace {

TEST(Plural, ChoosesTheFormThatSuitsTheNumber) {
  struct Case {
    const char* name;
    long double number;
    const char* form;
  };
  const Case cases[] = {
      {"metre(s)", 1, "metre"},
      {"metre(s)", 2, "metres"},
      {"metre(s)", 0, "metres"},
      {"metre(s)", 1.0000001L, "metres"},
      {"metre(s)", 1.000001L, "metres"},  // prints as 1 with five decimals, but is not one
      {"metre(s) per second", 1, "metre per second"},
      {"metre(s) per second", 3, "metres per second"},
      {"(s)(s)", 2, "s(s)"},  // only the first marker
      {"foot|feet", 1, "foot"},
      {"foot|feet", 12, "feet"},
      {"cup(s)|cups(s)", 1, "cup(s)"},  // "|" wins; "(s)" stays as written in the chosen part
      {"cup(s)|cups(s)", 2, "cups(s)"},
      {"kelvin", 5, "kelvin"},
      {"feet and inches", 1, "feet and inches"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Plural(c.name, c.number), c.form) << c.name << " " << static_cast<double>(c.number);
}

TEST(ReplaceStr, ReplacesEveryOccurrenceAndNeverLoops) {
  EXPECT_EQ(ReplaceStr("@", "1.5_", "@ and @"), "1.5_ and 1.5_");
  EXPECT_EQ(ReplaceStr("@", "x@y", "@"), "@");  // the replacement holds the searched text
  EXPECT_EQ(ReplaceStr("", "x", "abc"), "abc");
  EXPECT_EQ(ReplaceStr("ab", "b", "aaab"), "b");  // each replacement forms a new occurrence before it
  EXPECT_EQ(ReplaceStr("~", "5", "no placeholder"), "no placeholder");
}

TEST(ResultSentence, WordsTheQuantityInItsUnit) {
  EXPECT_EQ(ResultSentence("Length", 34, "centimetre(s)", '.'),
            "The length 34 centimetres can also be expressed as the following:-");
  EXPECT_EQ(ResultSentence("Length", 1, "centimetre(s)", '.'),
            "The length 1 centimetre can also be expressed as the following:-");
  // The quantity as typed, all its digits; and 1.001 is not one.
  EXPECT_EQ(ResultSentence("Length", 1.001, "foot|feet", '.'),
            "The length 1.001 feet can also be expressed as the following:-");
  EXPECT_EQ(ResultSentence("Length", 12.75431, "metre(s)", '.'),
            "The length 12.75431 metres can also be expressed as the following:-");
  EXPECT_EQ(ResultSentence("Length", 0.00000123456789, "metre(s)", '.'),
            "The length 1.23457E-6 metres can also be expressed as the following:-");
  EXPECT_EQ(ResultSentence("Mass", 2.5, "kilogram(s)", ','),
            "The mass 2,5 kilograms can also be expressed as the following:-");
  // Only A to Z are lowered: the Windows-1252 capitals \xC4 and \xC9 stay.
  EXPECT_EQ(ResultSentence("\xC4REA \xC9T\xC9", 2, "m", '.'),
            "The \xC4rea \xC9t\xC9 2 m can also be expressed as the following:-");
}

TEST(ClipboardText, PutsTheNumberBeforeTheUnitName) {
  struct Case {
    const char* line;
    const char* text;
  };
  const Case cases[] = {
      {"metres|1.5_", "1.5 metres"},
      {"pounds sterling|\xA3"
       "12.5_",
       "\xA3"
       "12.5 pounds sterling"},                    // text before "@" stays
      {"metres|1.5_ and 1.5_", "1.5 metres"},      // cut at the first marker
      {"feet and inches|5 ft 3 in", "5 ft 3 in"},  // compound: as shown
      {"constant|fixed text", "fixed text"},       // no placeholder at all
      {"metres|1.5_ m", "1.5 metres"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClipboardText(c.line), c.text) << c.line;
}

}  // namespace
}  // namespace kuc::data
