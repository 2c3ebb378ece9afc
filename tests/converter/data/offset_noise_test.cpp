// The error bound of a shown value, from its own terms: half a bit of each stored 32-bit offset, and half
// a unit in the fifteenth digit of each term; a value within the bound is shown as 0.
#include "converter/data/offset_noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kuc::data {
namespace {

TEST(OffsetNoise, TheStandardNumbersBoundForAFewTerms) {
  struct Case {
    const char* what;
    double quantity, factor;
    float offset;
    long double bound;
  };
  const Case cases[] = {
      {"1 of a unit without offset", 1, 1, 0, 5e-15L},
      {"-10 of a factor of 2", -10, 2, 0, 1e-13L},
      {"0 with an offset of 1: half its last bit, 2^-24", 0, 1, 1.0f, 5.9604649775390625e-8L},
      {"32 degrees Fahrenheit", 32, 5.0 / 9, 32.0f, 1.0596383071180556e-6L},
      {"an offset of 273.15 (2^8 up to 2^9: half a bit 2^-16)", 0, 1, 273.15f, 1.5258790428249968e-5L},
      {"a subnormal offset: its last bit is 2^-149 whatever its size", 0, 1, 1e-45f, 7.006492321624085e-46L},
  };
  for (const Case& c : cases) {
    const long double bound = StandardNoise(c.quantity, c.factor, c.offset);
    EXPECT_NEAR(static_cast<double>(bound / c.bound), 1.0, 1e-12) << c.what << ": " << static_cast<double>(bound);
  }
}

TEST(OffsetNoise, TheValuesBoundForAFewTerms) {
  EXPECT_NEAR(static_cast<double>(ValueNoise(1e-6L, 0, 1, 0) / 1e-6L), 1.0, 1e-12);
  // The standard number's bound shrinks with the factor; the standard number's own digits count too.
  EXPECT_NEAR(static_cast<double>(ValueNoise(1e-6L, 100, 2, 0) / 5.0000025e-7L), 1.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(ValueNoise(0, 0, 1, 273.15f) / 1.5258790428249968e-5L), 1.0, 1e-12);
  // A factor that cannot divide, and a bound too large to be a number, are no bound at all.
  EXPECT_EQ(ValueNoise(1, 1, 0, 0), 0);
  EXPECT_EQ(ValueNoise(1, 1, std::numeric_limits<double>::infinity(), 0), 0);
  EXPECT_EQ(ValueNoise(1, 1, std::numeric_limits<double>::quiet_NaN(), 0), 0);
  EXPECT_EQ(ValueNoise(std::numeric_limits<long double>::max(), 0, 1e-300, 0), 0);
}

TEST(OffsetNoise, AValueWithinTheBoundIsShownAsZeroAndOneBeyondItAsItIs) {
  const long double bound = 1.06e-6L;
  EXPECT_EQ(NoiseAsZero(-1.0172526e-6L, bound), 0);  // 32 degrees Fahrenheit in Celsius
  EXPECT_EQ(NoiseAsZero(bound, bound), 0);           // exactly at the bound
  EXPECT_EQ(NoiseAsZero(-bound, bound), 0);
  EXPECT_FALSE(std::signbit(NoiseAsZero(-bound, bound)));  // never -0
  EXPECT_FALSE(std::signbit(NoiseAsZero(-0.0L, 0)));
  const long double beyond = std::nextafter(bound, 1.0L);
  EXPECT_EQ(NoiseAsZero(beyond, bound), beyond);
  EXPECT_EQ(NoiseAsZero(-beyond, bound), -beyond);
  EXPECT_EQ(NoiseAsZero(1.057e-19L, 0), 1.057e-19L);  // a small value with no bound stays
}

}  // namespace
}  // namespace kuc::data
