// kuc's questions as people bring them from qalc and GNU units, over the shipped data: each answer is
// checked against the exact definition of its units (the 1959 inch and pound, the US gallon of 231 cubic
// inches), never against kuc's own output.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

#include "tests/support/process.h"

namespace kuc {
namespace {

using test::ProcessResult;

ProcessResult Kuc(const std::vector<std::string>& arguments, const std::string& input = {}) {
  return test::RunProcess(std::string(KUC_PROGRAM_DIR) + "/kuc", arguments, input);
}

constexpr long double kInch = 0.0254L;  // metres, exactly
constexpr long double kFoot = 12 * kInch;
constexpr long double kMile = 5280 * kFoot;
constexpr long double kPound = 0.45359237L;                            // kilograms, exactly
constexpr long double kUsGallon = 231 * kInch * kInch * kInch * 1000;  // litres
constexpr long double kUsCup = kUsGallon / 16 * 1000;                  // millilitres
constexpr long double kUsFluidOunce = kUsGallon / 128 * 1000;          // millilitres

struct Question {
  std::vector<std::string> args;
  long double exact;  // the value the answer must hold, from the units' definitions
  std::string unit;   // the name the answer must give it
};

// The answer "180.34 centimetres" agrees with the exact value to the digits it shows: within half a unit
// of its last decimal, or of its sixth significant digit in scientific form ("3.93701E-5").
void ExpectAnswer(const Question& question, const ProcessResult& result) {
  const std::string where = testing::PrintToString(question.args);
  ASSERT_EQ(result.status, 0) << where << ": " << result.err;
  ASSERT_FALSE(result.out.empty()) << where;
  ASSERT_EQ(result.out.back(), '\n') << where;
  const std::string line = result.out.substr(0, result.out.size() - 1);
  ASSERT_EQ(line.find('\n'), std::string::npos) << where << ": one line is expected: " << result.out;
  const std::size_t blank = line.find(' ');
  ASSERT_NE(blank, std::string::npos) << where << ": " << line;
  EXPECT_EQ(line.substr(blank + 1), question.unit) << where;
  const std::string number = line.substr(0, blank);
  long double shown = 0;
  const auto read = std::from_chars(number.data(), number.data() + number.size(), shown);
  ASSERT_EQ(read.ptr, number.data() + number.size()) << where << ": " << number;
  const std::size_t exponent = number.find('E');
  const std::size_t point = number.find('.');
  long double tolerance = 0;
  if (exponent != std::string::npos) {
    tolerance = std::fabs(question.exact) * 5e-6L;
  } else {
    const std::size_t decimals = point == std::string::npos ? 0 : number.size() - point - 1;
    tolerance = 0.5L * std::pow(10.0L, -static_cast<long double>(decimals)) + std::fabs(question.exact) * 1e-15L;
  }
  EXPECT_LE(std::fabs(shown - question.exact), tolerance)
      << where << ": " << line << " for " << static_cast<double>(question.exact);
}

TEST(KucQuestions, AnswerWhatQalcAndGnuUnitsAnswer) {
  const Question questions[] = {
      // Compound quantities, every part of one category, added.
      {{"5", "ft", "11", "in", "cm"}, (5 * kFoot + 11 * kInch) * 100, "centimetres"},
      {{"5'11\"", "cm"}, (5 * kFoot + 11 * kInch) * 100, "centimetres"},
      {{"5'", "11\"", "to", "cm"}, (5 * kFoot + 11 * kInch) * 100, "centimetres"},
      {{"1", "h", "30", "min", "s"}, 5400, "seconds"},
      {{"2", "lb", "3", "oz", "g"}, (2 + 3.0L / 16) * kPound * 1000, "grams"},
      {{"1", "m", "-", "1", "cm", "mm"}, 990, "millimetres"},  // a part may be negative, not the sum
      // "to", "in", "->" between the units; "in" alone is the inch.
      {{"60", "mph", "to", "km/h"}, 60 * kMile / 1000, "km per hour"},
      {{"60", "mph", "->", "km/h"}, 60 * kMile / 1000, "km per hour"},
      {{"60", "mph->km/h"}, 60 * kMile / 1000, "km per hour"},
      {{"34", "cm", "in", "in"}, 0.34L / kInch, "inches"},
      {{"34", "cm", "in"}, 0.34L / kInch, "inches"},
      {{"34", "cm", "into", "inches"}, 0.34L / kInch, "inches"},
      {{"1", "in", "in", "cm"}, 2.54L, "centimetres"},
      // Fuel economy and fuel consumption, the one the other inverted.
      {{"30", "mpg", "L/100km"}, 100 * kUsGallon / (30 * kMile / 1000), "litres per 100 km"},
      {{"10", "L/100km", "mpg"}, 100 * kUsGallon / (10 * kMile / 1000), "mpg (US)"},
      {{"8", "L/100km", "km/L"}, 100.0L / 8, "kilometres per litre"},
      // Arithmetic in the quantity.
      {{"100/3", "km", "mi"}, 100000.0L / 3 / kMile, "miles"},
      {{"2*(3+4)", "ft", "m"}, 14 * kFoot, "metres"},
      {{"1.5e3", "g", "kg"}, 1.5L, "kilograms"},
      {{"2^10", "B", "KiB"}, 1, "kibibyte (KiB)"},
      {{"-2^2+10", "m", "cm"}, 600, "centimetres"},
      {{"(1", "+", "2)", "*", "3", "yd", "ft"}, 27, "feet"},
      // Names with blanks, and the short forms people type.
      {{"1", "US cup", "mL"}, kUsCup, "millilitres"},
      {{"1", "US", "cup", "mL"}, kUsCup, "millilitres"},
      {{"1", "fl oz", "mL"}, kUsFluidOunce, "millilitres"},
      {{"1", "sq ft", "m2"}, kFoot * kFoot, "square metres"},
      {{"60", "kph", "mph"}, 60000 / kMile, "miles per hour"},
      {{"212", "degF", "°C"}, 100, "degrees Celsius"},
      {{"1", "micrometre", "in"}, 1e-6L / kInch, "inches"},
      // F and C are the temperatures where the other unit is one, and the farad and coulomb elsewhere.
      {{"98.6", "F", "C"}, 37, "degrees Celsius"},
      {{"300", "K", "F"}, (300 - 273.15L) * 9 / 5 + 32, "degrees Fahrenheit"},
      {{"1", "F", "nF"}, 1e9L, "nanofarads"},
      {{"1", "C", "nC"}, 1e9L, "nanocoulombs"},
      // The quantity at the unit's limit is taken: absolute zero.
      {{"0", "K", "degC"}, -273.15L, "degrees Celsius"},
      // A value whose digits would not fit a line is written with an exponent, never cut short.
      {{"1e300", "m", "pm"}, 1e312L, "picometres"},
      {{"1e300", "m", "ft"}, 1e300L / kFoot, "feet"},
  };
  for (const Question& question : questions) ExpectAnswer(question, Kuc(question.args));
}

TEST(KucQuestions, SayWhenAConversionIsReciprocal) {
  const ProcessResult reciprocal = Kuc({"30", "mpg", "L/100km"});
  EXPECT_EQ(reciprocal.err, "kuc: reciprocal conversion: Fuel economy into Fuel consumption\n");
  EXPECT_EQ(Kuc({"30", "mpg", "km/L"}).err, "");  // within one category, no note
  const ProcessResult zero = Kuc({"0", "mpg", "L/100km"});
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.err, "kuc: 0 mpg (US) has no reciprocal in Fuel consumption: it would be infinite\n");
}

TEST(KucQuestions, WithoutAUnitToShowGiveEveryUnitOfTheSum) {
  const ProcessResult lines = Kuc({"5", "ft", "11", "in"});
  ASSERT_EQ(lines.status, 0) << lines.err;
  EXPECT_EQ(lines.out.rfind("1.80340 metres\n", 0), std::string::npos);  // no trailing zeros
  EXPECT_EQ(lines.out.rfind("1.8034 metres\n", 0), 0u) << lines.out;
  EXPECT_NE(lines.out.find("\n5 ft 11 in\n"), std::string::npos) << lines.out;  // feet and inches
}

TEST(KucQuestions, RefuseWhatCannotBeAnswered) {
  struct Refused {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Refused refused[] = {
      {{"1", "degC", "1", "K", "K"},
       1,
       "kuc: \"degrees Celsius\" is a scale with an offset: its quantities cannot be added\n"},
      {{"5", "ft", "3", "kg", "g"},
       1,
       "kuc: \"ft\", \"kg\" and \"g\" are not of one category:\n  feet (Length)\n  kilograms (Mass)\n  grams (Mass)\n"},
      // ("to" alone is a unit too: the Japanese to of 18 litres.)
      {{"34", "cm", "into"}, 1, "kuc: a unit is expected after \"into\"\n  34 cm into\n            ^\n"},
      {{"34"}, 1, "kuc: a unit is expected after the quantity 34\n  34\n    ^\n"},
      {{"1", "cubic", "furlong", "m3"},
       1,
       "kuc: unknown unit \"cubic furlong\"; kuc categories and kuc units CATEGORY list them\n"},
      {{"1", "cubic", "metrez", "ft3"}, 1, "kuc: unknown unit \"cubic metrez\"; did you mean \"cubic metres\"?\n"},
      {{"5", "ftz", "11", "in", "cm"},
       1,
       "kuc: unknown unit \"ftz\"; did you mean \"feet\", \"fathoms\" or \"square feet\"?\n"},
      {{"1", "km", "to", "milez"}, 1, "kuc: unknown unit \"milez\"; did you mean \"miles\"?\n"},
  };
  for (const Refused& r : refused) {
    const ProcessResult result = Kuc(r.args);
    EXPECT_EQ(result.status, r.status) << testing::PrintToString(r.args);
    EXPECT_EQ(result.err, r.err) << testing::PrintToString(r.args);
    EXPECT_TRUE(result.out.empty()) << testing::PrintToString(r.args);
  }
}

// Quantities outside their unit's limits are refused as the converter's quantity field would not hold
// them: one inside each limit, a limit of 0 being none.
TEST(KucQuestions, RefuseAQuantityOutsideItsUnitsLimits) {
  struct Outside {
    std::vector<std::string> args;
    std::string err;
  };
  const Outside outside[] = {
      {{"-5", "K", "degC"}, "kuc: -5 is outside the limits of kelvins (0 and above)\n"},
      {{"convert", "-5", "Temperature", "kelvin"}, "kuc: -5 is outside the limits of kelvins (0 and above)\n"},
      {{"-459.5", "degF", "K"}, "kuc: -459.5 is outside the limits of degrees Fahrenheit (-459 and above)\n"},
      {{"11", "gas mark", "degC"}, "kuc: 11 is outside the limits of gas marks (-28 to 10)\n"},
      {{"1", "ft", "-13", "in", "cm"}, "kuc: the sum, -0.08333, is outside the limits of feet (0 and above)\n"},
      {{"1-2", "m", "cm"}, "kuc: 1-2 is outside the limits of metres (0 and above)\n"},
  };
  for (const Outside& o : outside) {
    const ProcessResult result = Kuc(o.args);
    EXPECT_EQ(result.status, 2) << testing::PrintToString(o.args);
    EXPECT_EQ(result.err, o.err) << testing::PrintToString(o.args);
    EXPECT_TRUE(result.out.empty()) << testing::PrintToString(o.args);
  }
  EXPECT_EQ(Kuc({"10", "gas mark", "degC"}).status, 0);
  EXPECT_EQ(Kuc({"-459", "degF", "K"}).status, 0);
}

// Hostile quantities are refused with the column where they go wrong, never evaluated by anything but
// kuc's own grammar, and never by a shell.
TEST(KucQuestions, RefuseHostileArithmeticAtItsColumn) {
  const std::string deep = std::string(65, '(') + "1" + std::string(65, ')');
  const std::string deepEnough = std::string(64, '(') + "1" + std::string(64, ')');
  struct Hostile {
    std::string quantity;
    std::string message;  // the first line of the error, after "kuc: "
  };
  const Hostile hostile[] = {
      {deep, "brackets or signs are nested deeper than 64 at column 65"},
      {std::string(65, '-') + "1", "brackets or signs are nested deeper than 64 at column 65"},
      {std::string(4000, '9'), "the number at column 1 is longer than 100 characters"},
      {std::string(10000, '9'), "a question is at most 4096 characters"},
      {"1/0", "division by zero at column 2"},
      {"0^-1", "division by zero at column 2"},
      {"1e308*10", "the quantity beginning at column 1 is too large"},
      {"10^5000", "the quantity is too large at column 3"},
      {"(-8)^(1/3)", "the power at column 5 is not a real number"},
      {"1e99999", "the number at column 1 is out of range"},
      {"2*(3+", "a number or \"(\" is expected at column 7"},
      {"(1+2", "\")\" is expected at column 6, to close the \"(\" at column 1"},
      {"1)", "the \")\" at column 2 closes no \"(\""},
      {"1*$(touch /tmp/kuc-was-here)", "a number or \"(\" is expected at column 3"},
  };
  for (const Hostile& h : hostile) {
    const ProcessResult result = Kuc({"--", h.quantity, "m", "km"});
    EXPECT_EQ(result.status, 1) << h.quantity.substr(0, 80);
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "kuc: " + h.message) << h.quantity.substr(0, 80);
    EXPECT_TRUE(result.out.empty());
  }
  // The question under the message, and a mark under the column.
  EXPECT_EQ(Kuc({"2*(3+", "ft", "m"}).err, "kuc: a number or \"(\" is expected at column 7\n  2*(3+ ft m\n        ^\n");
  const ProcessResult nested = Kuc({deepEnough, "m", "km"});
  EXPECT_EQ(nested.status, 0) << nested.err;
  EXPECT_EQ(nested.out, "0.001 kilometres\n");
  const ProcessResult longQuestion = Kuc({"1", std::string(5000, 'm')});
  EXPECT_EQ(longQuestion.err, "kuc: a question is at most 4096 characters\n");
}

}  // namespace
}  // namespace kuc
