// Fuzz target: the number patterns and value texts on any extended-precision value and any pattern.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "converter/data/engine.h"
#include "converter/data/number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 12) return 0;
  long double value = 0;
  std::memcpy(&value, data, 10);  // any 80-bit pattern, also the unnormal ones
  std::int16_t subUnits = 0;
  std::memcpy(&subUnits, data + 10, 2);
  const std::string pattern(reinterpret_cast<const char*>(data + 12), std::min<std::size_t>(size - 12, 39));
  for (int decimals = 0; decimals <= 5; ++decimals) {
    const std::string text = kuc::data::FormatNumber(value, decimals, '.');
    if (text.empty()) std::abort();
    // A value that is not zero never reads as "0".
    const std::string shown = kuc::data::FormatShownNumber(value, decimals, '.');
    if (std::isfinite(value) && value != 0 && shown == "0") std::abort();
    const std::string significant = kuc::data::FormatSignificantNumber(value, decimals, '.');
    if (std::isfinite(value) && value != 0 && significant == "0") std::abort();
    // A value beyond its error bound is not zero either.
    const std::string bounded = kuc::data::FormatSignificantNumber(value, decimals, '.', std::fabs(value) / 2);
    if (std::isfinite(value) && value != 0 && bounded == "0") std::abort();
  }
  const int biasedExponent = (data[8] | (data[9] << 8)) & 0x7FFF;
  if (std::isnormal(value) && biasedExponent != 0) {
    // The value at 15 digits is within a part in 10^14 of the value (not so for a denormal, which holds
    // fewer digits, nor for a pseudo-denormal pattern of bits).
    const long double shown = kuc::data::ShownValue(value);
    if (!(std::fabs(shown - value) <= std::fabs(value) * 1e-14L)) std::abort();
  }
  if (std::isfinite(value) && value != 0) {
    const kuc::data::EighteenDigits fast = kuc::data::ToEighteenDigits(std::fabs(value));
    const kuc::data::EighteenDigits slow = kuc::data::ToEighteenDigitsByPrintf(std::fabs(value));
    if (fast.digits != slow.digits || fast.exponent != slow.exponent) std::abort();
  }
  if (kuc::data::ValueText(value, pattern, subUnits, ',').size() > 255) std::abort();
  if (kuc::data::FormatTypedNumber(value, '.').empty()) std::abort();
  return 0;
}
