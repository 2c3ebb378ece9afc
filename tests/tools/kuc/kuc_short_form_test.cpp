// kuc's short form, QUANTITY FROM [TO], over the shipped data: units by name, bracket symbol and alias
// across all categories, the ambiguous and the unknown reported as such.
#include <gtest/gtest.h>

#include "tests/support/process.h"

namespace kuc {
namespace {

using test::ProcessResult;

ProcessResult Kuc(const std::vector<std::string>& arguments) {
  return test::RunProcess(std::string(KUC_PROGRAM_DIR) + "/kuc", arguments);
}

TEST(KucShortForm, FindsUnitsByNameSymbolAndAlias) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{"60", "mph", "km/h"}, "96.56064 km per hour\n"},
      {{"350", "fahrenheit", "celsius"}, "176.66667 degrees Celsius\n"},
      {{"1", "TB", "GiB"}, "931.32257 gibibytes (GiB)\n"},  // symbols in the names' brackets
      {{"5", "ft", "cm"}, "152.4 centimetres\n"},
      {{"2", "lb", "kg"}, "0.90718 kilograms\n"},
      {{"32", "degF", "degC"}, "0 degrees Celsius\n"},
      {{"-40", "°C", "°F"}, "-40 degrees Fahrenheit\n"},
      {{"1", "µm", "in"}, "3.93701E-5 inches\n"},
      {{"1", "micrometre", "in"}, "3.93701E-5 inches\n"},          // a name without its symbol
      {{"26.2", "miles", "kilometres"}, "42.16481 kilometres\n"},  // names in either form
      {{"1", "mile(s)", "Foot"}, "5280 feet\n"},
      {{"1", "MW", "kW"}, "1000 kilowatts\n"},  // a symbol's case counts where a unit has it exactly
      {{"1", "mW", "W"}, "0.001 watts\n"},
      {{"1", "tb", "gb"}, "1000 gigabytes (GB)\n"},     // and only where none has it, case is ignored
      {{"1", "cup", "mL"}, "236.58824 millilitres\n"},  // the cooking measures hold both
      {{"1", "L", "mL"}, "1000 millilitres\n"},
      {{"2", "litres", "cups"}, "8.45351 US customary cups\n"},
      {{"--data", std::string(KUC_PROGRAM_DIR) + "/datafile.kcd", "1", "km", "m"}, "1000 metres\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult result = Kuc(c.args);
    EXPECT_EQ(result.status, 0) << testing::PrintToString(c.args) << result.err;
    EXPECT_EQ(result.out, c.out) << testing::PrintToString(c.args);
  }
}

TEST(KucShortForm, WithoutToPrintsEveryLineAsTheClipboardWould) {
  const ProcessResult shortForm = Kuc({"34", "cm"});
  ASSERT_EQ(shortForm.status, 0) << shortForm.err;
  const ProcessResult convert = Kuc({"convert", "--clipboard", "34", "Length", "centimetres"});
  ASSERT_EQ(convert.status, 0) << convert.err;
  // The same lines as convert --clipboard, without the sentence.
  EXPECT_EQ(shortForm.out, convert.out.substr(convert.out.find('\n') + 1));
  EXPECT_EQ(shortForm.out.rfind("0.34 metres\n", 0), 0u);
}

TEST(KucShortForm, ListsTheCandidatesOfAnAmbiguousName) {
  const ProcessResult power = Kuc({"1", "mw"});
  EXPECT_EQ(power.status, 1);
  EXPECT_EQ(power.err, "kuc: \"mw\" may be any of:\n  milliwatts (Power)\n  megawatts (Power)\n");
  EXPECT_TRUE(power.out.empty());
  const ProcessResult litres = Kuc({"2", "litres"});
  EXPECT_EQ(litres.status, 1);
  EXPECT_EQ(litres.err, "kuc: \"litres\" may be any of:\n  litres (Volume)\n  litres (Cooking measures)\n");
  const ProcessResult apart = Kuc({"1", "miles", "kg"});
  EXPECT_EQ(apart.status, 1);
  EXPECT_EQ(apart.err, "kuc: \"miles\" and \"kg\" are not of one category:\n  miles (Length)\n  kilograms (Mass)\n");
}

TEST(KucShortForm, SuggestsTheNearestNamesForAnUnknownOne) {
  const ProcessResult micrometre = Kuc({"1", "micromtre", "in"});
  EXPECT_EQ(micrometre.status, 1);
  EXPECT_EQ(micrometre.err, "kuc: unknown unit \"micromtre\"; did you mean \"micrometres (µm)\"?\n");
  EXPECT_TRUE(micrometre.out.empty());
  const ProcessResult typo = Kuc({"1", "km", "milez"});
  EXPECT_EQ(typo.err, "kuc: unknown unit \"milez\"; did you mean \"miles\"?\n");
  const ProcessResult far = Kuc({"1", "parsnipsandturnips"});
  EXPECT_EQ(far.err, "kuc: unknown unit \"parsnipsandturnips\"; kuc categories and kuc units CATEGORY list them\n");
  // A hostile name is reported as typed and suggests nothing it does not hold.
  const ProcessResult hostile = Kuc({"1", "$(rm -rf /)\n\"" + std::string(5000, 'x')});
  EXPECT_EQ(hostile.status, 1);
  EXPECT_EQ(hostile.err.find("did you mean"), std::string::npos);
}

TEST(KucShortForm, ReportsUsageErrorsWithStatusOne) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"1"}, {"1", "m", "km", "cm"}, {"1", "m", "--to", "km"}, {"1", ""}}) {
    const ProcessResult result = Kuc(args);
    EXPECT_EQ(result.status, 1) << testing::PrintToString(args);
    EXPECT_FALSE(result.err.empty()) << testing::PrintToString(args);
    EXPECT_TRUE(result.out.empty()) << testing::PrintToString(args);
  }
  const ProcessResult missing = Kuc({"--data", "/nonexistent/datafile.kcd", "1", "m", "km"});
  EXPECT_EQ(missing.status, 2);
}

}  // namespace
}  // namespace kuc
