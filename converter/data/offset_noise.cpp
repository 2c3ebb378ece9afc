#include "converter/data/offset_noise.h"

#include <algorithm>
#include <cmath>

namespace kuc::data {
namespace {

// Half a unit in the 15th significant digit, relative to a term's magnitude (at most).
constexpr long double kArithmeticNoise = 5e-15L;

// Half a unit in the last bit of a stored 32-bit float: the most it can lie from the number meant.
long double HalfBit(float stored) {
  if (stored == 0 || !std::isfinite(stored)) return 0;
  constexpr int kFloatMantissaBits = 24;
  constexpr int kLowestExponent = -126;  // below it a float is denormal and its last bit fixed
  return std::ldexp(1.0L, std::max(std::ilogb(stored), kLowestExponent) - kFloatMantissaBits);
}

}  // namespace

long double StandardNoise(double quantity, double sourceFactor, float sourceOffset) {
  const long double terms = std::fabs(static_cast<long double>(quantity)) + std::fabs(sourceOffset);
  return (HalfBit(sourceOffset) + kArithmeticNoise * terms) * std::fabs(sourceFactor);
}

long double ValueNoise(long double standardNoise, long double standardNumber, double factor, float offset) {
  if (factor == 0 || !std::isfinite(factor)) return 0;
  const long double scale = std::fabs(static_cast<long double>(factor));
  const long double noise = standardNoise / scale + HalfBit(offset) +
                            kArithmeticNoise * (std::fabs(standardNumber) / scale + std::fabs(offset));
  return std::isfinite(noise) ? noise : 0;
}

long double NoiseAsZero(long double value, long double noise) { return std::fabs(value) <= noise ? 0 : value; }

}  // namespace kuc::data
