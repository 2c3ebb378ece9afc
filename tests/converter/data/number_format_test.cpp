// The four number patterns: at most 15 significant digits, one rounding half away from zero.
#include "converter/data/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace kuc::data {
namespace {

TEST(FormatNumber, WritesThePatterns) {
  struct Case {
    long double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {0.125L, 2, "0.13"},  // an exact half rounds away from zero
      {-0.125L, 2, "-0.13"},
      {0.124L, 2, "0.12"},
      {2.675L, 2, "2.67"},  // 2.675 held in extended precision is 2.67499999999999999991...: below the half
      {static_cast<double>(2.675), 2, "2.67"},  // as a double it is 2.674999999999999822
      {2.67500000000000001L, 2, "2.68"},
      {273.149993896484375L, 5, "273.14999"},
      {34, 2, "34"},
      {1.5L, 5, "1.5"},
      {0.1L, 5, "0.1"},
      {100, 5, "100"},
      {0, 5, "0"},
      {-0.0L, 5, "0"},
      {0.000004L, 5, "0"},
      {0.000005L, 5, "0"},  // 4.99999999999999999995e-6 as held
      {0.0000050000000001L, 5, "0.00001"},
      {-0.000004L, 5, "0"},   // a negative value that rounds to zero loses its sign
      {9.9999951L, 5, "10"},  // a carry into a new digit (9.999995 itself is held above the half in x86's
                              // extended precision and below it in arm64's quadruple precision)
      {0.99999999L, 3, "1"},
      {123456.789L, 2, "123456.79"},
      {-40, 1, "-40"},
      {5.25L, 1, "5.3"},
      {1e20L, 5, "100000000000000000000"},
      {123456789012345678901234.0L, 0, "123456789012346000000000"},  // 15 significant digits, then zeros
      {1000000000000.00002L, 5, "1000000000000"},   // 1 metre in picometres: the factor's noise is dropped
      {999999999999999.5L, 0, "1000000000000000"},  // a carry out of the 15 digits
      {9.9999999999999995L, 5, "10"},
      {1e-30L, 5, "0"},
      {0.0000123456L, 5, "0.00001"},
      {16777199, 2, "16777199"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.decimals, '.'), c.text) << static_cast<double>(c.value) << " " << c.decimals;
  }
}

TEST(FormatNumber, RoundsOnceFromTheValueAsHeld) {
  struct Case {
    long double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      // A digit after the last kept that is below 5 rounds down, whatever follows it: rounding at 15 or
      // 18 digits first would make these halves and round them up.
      {0.1249999999999999999L, 2, "0.12"},
      {0.12499999999999999L, 2, "0.12"},
      {0.1249999999999L, 2, "0.12"},
      {6306210707407444.9996L, 0, "6306210707407440"},  // 16 digits: the 16th is 4
      {6306210707407444.7L, 5, "6306210707407440"},
      {6306210707407445.0L, 5, "6306210707407450"},  // an exact half rounds away from zero
      {-6306210707407445.0L, 5, "-6306210707407450"},
      {1.99999999999999949L, 5, "2"},
      {340000000000.00006L, 5, "340000000000"},
      {999999999999999.49L, 0, "999999999999999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.decimals, '.'), c.text) << static_cast<double>(c.value) << " " << c.decimals;
  }
}

TEST(FormatSignificantNumber, GivesSmallValuesSixDigitsUnlessThePatternHoldsThem) {
  struct Case {
    long double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0000393700787401575L, "3.93701E-5"},  // fewer than four digits left by five decimals
      {0.000236220472440945L, "0.00023622"},   // six digits, plain from 0.0001 up
      {0.00283464566929134L, "0.00283465"},
      {-0.000236220472440945L, "-0.00023622"},
      {0.0000999999999L, "0.0001"},  // rounds up into the plain range
      {0.00009999949L, "9.99995E-5"},
      {0.001L, "0.001"},  // held exactly: the short form stays
      {0.00001L, "0.00001"},
      {0.00123L, "0.00123"},
      {0.0123456L, "0.01235"},  // four digits left: the pattern as it is
      {0.000004L, "4E-6"},
      {1.5L, "1.5"},
      {0, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSignificantNumber(c.value, kSimplePattern, '.'), c.text) << static_cast<double>(c.value);
  }
  EXPECT_EQ(FormatSignificantNumber(0.000236220472440945L, kSimplePattern, ','), "0,00023622");
}

TEST(FormatSignificantNumber, AddsNoDigitBelowTheErrorBound) {
  struct Case {
    long double value;
    long double noise;
    const char* text;
  };
  const Case cases[] = {
      {0.000554539L, 1.06e-6L, "0.00055"},        // the sixth decimal would be noise: the pattern's form
      {0.000554539L, 1e-9L, "0.000554539"},       // six digits, all above the bound
      {0.000554539L, 2e-8L, "0.0005545"},         // down to the bound's place
      {4.538e-6L, 1.06e-6L, "5E-6"},              // beyond the bound, so not 0: its first digit
      {-0.000486L, 0.000243L, "-0.00049"},        // a bound at the first digit: the pattern as it is
      {8.0000000001e-5L, 1e-12L, "0.00008"},      // within the bound of what the pattern holds exactly
      {0.0000393700787401575L, 0, "3.93701E-5"},  // no bound: six digits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSignificantNumber(c.value, kSimplePattern, '.', c.noise), c.text)
        << static_cast<double>(c.value) << " " << static_cast<double>(c.noise);
  }
  // With no decimals and a bound above the first digit's place, that digit is still written.
  EXPECT_EQ(FormatSignificantNumber(-0.000486L, 0, '.', 0.000243L), "-0.0005");
}

TEST(FormatTypedNumber, WritesTheQuantityAsTyped) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {12.75431, "12.75431"},
      {0.1, "0.1"},
      {34, "34"},
      {-40, "-40"},
      {1.001, "1.001"},
      {0.0001, "0.0001"},
      {0.000012345678, "1.23457E-5"},
      {16777199.5, "16777199.5"},
      {-0.0, "0"},
      {0, "0"},
      {123456789.123456789, "123456789.123457"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTypedNumber(c.value, '.'), c.text) << c.value;
}

TEST(ShownValue, IsTheValueAtFifteenDigits) {
  EXPECT_EQ(ShownValue(138335.99999999999854L), 138336.0L);
  EXPECT_EQ(ShownValue(-2.0000000000000004L), -2.0L);
  EXPECT_EQ(ShownValue(0.0L), 0.0L);
  EXPECT_EQ(ShownValue(5.25L), 5.25L);
  EXPECT_TRUE(std::isnan(ShownValue(std::numeric_limits<long double>::quiet_NaN())));
  EXPECT_TRUE(std::isfinite(ShownValue(std::numeric_limits<long double>::max())));
}

TEST(FormatNumber, UsesTheLocaleSeparatorAndWritesNonNumbers) {
  EXPECT_EQ(FormatNumber(12.5L, 5, ','), "12,5");
  EXPECT_EQ(FormatNumber(12, 5, ','), "12");
  EXPECT_EQ(FormatNumber(std::numeric_limits<long double>::quiet_NaN(), 5, '.'), "NAN");
  EXPECT_EQ(FormatNumber(std::numeric_limits<long double>::infinity(), 5, '.'), "INF");
  EXPECT_EQ(FormatNumber(-std::numeric_limits<long double>::infinity(), 5, '.'), "-INF");
  EXPECT_EQ(FormatNumber(std::numeric_limits<long double>::max(), 5, '.').size(), 4933u);
}

// The standard library's conversion agrees with the C library's exact one everywhere.
TEST(ToEighteenDigits, AgreesWithTheCLibrary) {
  std::mt19937_64 random(1234);
  std::uniform_int_distribution<int> exponent(-80, 80);
  for (int i = 0; i < 200000; ++i) {
    const long double mantissa = static_cast<long double>(random()) / 18446744073709551616.0L + 0.5L;
    const long double value = std::ldexp(mantissa, exponent(random));
    const EighteenDigits fast = ToEighteenDigits(value);
    const EighteenDigits slow = ToEighteenDigitsByPrintf(value);
    ASSERT_EQ(fast.digits, slow.digits) << static_cast<double>(value);
    ASSERT_EQ(fast.exponent, slow.exponent) << static_cast<double>(value);
  }
  // Digits are cut at the 18th, never rounded; powers of ten and numbers just below them.
  for (const long double value :
       {1234567890123456785.0L, 1234567890123456775.0L, 999999999999999999.5L, 1e18L, 1e-10L, 0.3L, 7e25L,
        std::numeric_limits<long double>::denorm_min(), std::numeric_limits<long double>::max()}) {
    const EighteenDigits fast = ToEighteenDigits(value);
    const EighteenDigits slow = ToEighteenDigitsByPrintf(value);
    EXPECT_EQ(fast.digits, slow.digits) << static_cast<double>(value);
    EXPECT_EQ(fast.exponent, slow.exponent) << static_cast<double>(value);
  }
}

}  // namespace
}  // namespace kuc::data
