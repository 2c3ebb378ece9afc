#include "data/number_format.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace kuc::data {
namespace {

__extension__ typedef unsigned __int128 u128;

constexpr std::uint64_t kLowest18 = 100'000'000'000'000'000ULL;  // 10^17
constexpr std::uint64_t kAbove18 = 1'000'000'000'000'000'000ULL;  // 10^18
constexpr int kMaxPowerOfFive = 27;                               // 5^27 < 2^63

constexpr std::array<std::uint64_t, kMaxPowerOfFive + 1> PowersOfFive() {
  std::array<std::uint64_t, kMaxPowerOfFive + 1> powers{};
  powers[0] = 1;
  for (int i = 1; i <= kMaxPowerOfFive; ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}
constexpr auto kFive = PowersOfFive();

// quotient of value / 2^shift, rounded to nearest with ties to even.
u128 ShiftRightRounded(u128 value, int shift) {
  if (shift >= 128) return 0;
  const u128 quotient = value >> shift;
  const u128 remainder = value & ((u128{1} << shift) - 1);
  const u128 half = u128{1} << (shift - 1);
  if (remainder > half || (remainder == half && (quotient & 1))) return quotient + 1;
  return quotient;
}

// value / divisor, rounded to nearest with ties to even.
u128 DivideRounded(u128 value, u128 divisor) {
  const u128 quotient = value / divisor;
  const u128 remainder = value % divisor;
  const u128 twice = remainder * 2;
  if (twice > divisor || (twice == divisor && (quotient & 1))) return quotient + 1;
  return quotient;
}

// round(mantissa x 2^binaryExponent x 10^k) in exact integer arithmetic, when it fits in 128 bits.
std::optional<u128> ScaledRounded(std::uint64_t mantissa, int binaryExponent, int k) {
  if (k >= 0) {
    if (k > kMaxPowerOfFive) return std::nullopt;
    const u128 product = u128{mantissa} * kFive[k];  // < 2^127
    const int shift = binaryExponent + k;             // x 2^k of 10^k
    if (shift >= 0) {
      if (shift > 60 || (product >> (127 - shift)) != 0) return std::nullopt;
      return product << shift;
    }
    return ShiftRightRounded(product, -shift);
  }
  const int j = -k;
  if (j > kMaxPowerOfFive) return std::nullopt;
  const int shift = binaryExponent - j;  // / 2^j of 10^j
  if (shift >= 0) {
    if (shift > 63) return std::nullopt;
    return DivideRounded(u128{mantissa} << shift, kFive[j]);
  }
  if (-shift > 64) return u128{0};
  return DivideRounded(mantissa, u128{kFive[j]} << -shift);
}

}  // namespace

EighteenDigits ToEighteenDigitsByPrintf(long double magnitude) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.17Le", magnitude);
  // "d.ddddddddddddddddde+XX"
  std::uint64_t digits = 0;
  const char* p = text.data();
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  const int exponent = std::atoi(p + 1);
  return {digits, exponent - 17};
}

EighteenDigits ToEighteenDigits(long double magnitude) {
  int binaryExponent = 0;
  const long double fraction = std::frexp(magnitude, &binaryExponent);  // magnitude = fraction x 2^e
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  binaryExponent -= 64;
  // log10(magnitude) ~ (e + 63.5) x log10(2); the estimate is corrected below when it is one off.
  const int decimalEstimate =
      static_cast<int>(std::floor((binaryExponent + 64 - 0.5) * 0.30102999566398119521L));
  int k = 17 - decimalEstimate;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::optional<u128> scaled = ScaledRounded(mantissa, binaryExponent, k);
    if (!scaled) break;
    if (*scaled >= kAbove18) {
      if (*scaled == kAbove18) return {kLowest18, -k + 1};  // 9.99...95 rounded up to 10^18
      --k;
    } else if (*scaled < kLowest18) {
      ++k;
    } else {
      return {static_cast<std::uint64_t>(*scaled), -k};
    }
  }
  return ToEighteenDigitsByPrintf(magnitude);
}

std::string FormatNumber(long double value, int maxDecimals, char decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  const EighteenDigits decimal = ToEighteenDigits(std::fabs(value));
  std::string digits = std::to_string(decimal.digits);  // 18 digits
  int point = 18 + decimal.exponent;                    // digits before the decimal point

  // Round at the last allowed decimal, half away from zero.
  const int keep = point + maxDecimals;
  if (keep < 18) {
    const bool up = keep >= 0 && digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(std::max(keep, 0)));
    int i = static_cast<int>(digits.size()) - 1;
    for (; up && i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) {
      digits[static_cast<std::size_t>(i)] = '0';
    }
    if (up && i >= 0) {
      ++digits[static_cast<std::size_t>(i)];
    } else if (up) {
      digits.insert(digits.begin(), '1');
      ++point;
    }
  }
  const std::size_t last = digits.find_last_not_of('0');
  if (last == std::string::npos) return "0";
  digits.resize(last + 1);

  std::string text = value < 0 ? "-" : "";
  const int length = static_cast<int>(digits.size());
  if (point <= 0) {
    text += '0';
  } else {
    text.append(digits, 0, static_cast<std::size_t>(std::min(point, length)));
    if (point > length) text.append(static_cast<std::size_t>(point - length), '0');
  }
  if (point < length) {
    text += decimalSeparator;
    if (point < 0) text.append(static_cast<std::size_t>(-point), '0');
    text.append(digits, static_cast<std::size_t>(std::max(point, 0)), std::string::npos);
  }
  return text;
}

}  // namespace kuc::data
