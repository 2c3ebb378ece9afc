// The conversion: a quantity in one unit turned into the result lines of every unit of its category.
//
// Within a category, a value v in a unit and the category's standard number s are related by
//   s = (v - Offset) x Factor        and        v = s / Factor + Offset,
// so units with a zero offset are plain multiples of one another and scales such as temperatures are
// shifted as well. The arithmetic is done in long double: x86's extended precision (a 64-bit mantissa), or
// arm64's quadruple precision (113 bits); the texts keep 15 significant digits, the same on both.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "converter/data/data_file.h"
#include "platform/base/result.h"
#include "platform/files/byte_source.h"

namespace kuc::data {

// (quantity - source offset) x source factor, evaluated and kept in extended precision: a result is
// rounded once, when it is written. (Stored as a double first, 866.719 yottabytes would become
// 6306210707407445 tebibits and read 6306210707407450 at 15 digits; kept, it is 6306210707407444.98 and
// reads 6306210707407440, as the exact 6306210707407444.7 does.)
long double StandardNumber(double quantity, double sourceFactor, float sourceOffset);

// standard number / factor + offset, in extended precision. A factor of 0 gives a value that is not a
// number (the reader refuses such factors; this keeps the arithmetic from ever dividing by zero).
long double UnitValue(long double standardNumber, double factor, float offset);

// The value text of a unit value x:
//   simple pattern (no "~"): every "@" becomes x with five decimals at most, followed by the marker "_";
//   compound pattern: every "@" becomes x with three decimals, every "~" x truncated toward zero, and every
//   "#" the dropped fraction |x - n| x subUnitFactor with one decimal. With x = 5.25 and 12 sub-units,
//   "~ ft # in" gives "5 ft 3 in"; with x = 5.999, "5 ft 12 in" (the sub-unit part is not carried).
// Numbers keep 15 significant digits at most (number_format.h), "~" and "#" as well. A simple pattern's
// "@" of a value that its five decimals would leave with fewer than four significant digits is written
// with six ("0.00023622_", "3.93701E-5_"); a compound pattern's non-zero "@" that would read as "0" is
// written in scientific form ("4.45683E-12").
// The whole part of a compound value is written in full however large it is.
std::string ValueText(long double unitValue, std::string_view pattern, std::int16_t subUnitFactor,
                      char decimalSeparator);

// The unit's name in the form that suits its value (at the 15 significant digits a shown number keeps, so
// that the binary noise of the factors never makes "1 feet"), "|", then the value text; cut to 255
// characters.
// A value within the error of the stored offsets and the arithmetic (offset_noise.h) is written as 0:
// 32 degrees Fahrenheit is 0 degrees Celsius, not "-1.01725E-6". standardNoise is the error bound of the
// standard number itself (StandardNoise of the quantity it was worked out from; 0 for an exact one).
std::string ResultLine(const UnitRecord& unit, long double standardNumber, char decimalSeparator,
                       long double standardNoise = 0);

// ResultLine, except that a line that would be cut to 255 characters is written with its number in
// scientific form, with the 15 digits a shown number keeps ("picometres|1E320_" for 1E308 metres): kuc
// takes quantities up to 1.8E308, where the window's field stops at 3.4E38, and a number cut short of its
// last digits would be a different number.
std::string ResultLineInFull(const UnitRecord& unit, long double standardNumber, char decimalSeparator,
                             long double standardNoise = 0);

// The unit value the result line writes: standardNumber / factor + offset, or 0 within the error bound.
long double ShownUnitValue(long double standardNumber, long double standardNoise, double factor, float offset);

// The result lines of every unit of the category, in file order and including the source unit itself,
// for a quantity in the unit whose record is at sourcePosition; or the read error.
Result<std::vector<std::string>, DataFileError> ConvertCategory(const std::string& path, std::uint32_t sourcePosition,
                                                                const std::string& categoryName, double quantity,
                                                                char decimalSeparator);
Result<std::vector<std::string>, DataFileError> ConvertCategory(const files::ByteSource& file,
                                                                std::uint32_t sourcePosition,
                                                                const std::string& categoryName, double quantity,
                                                                char decimalSeparator);

}  // namespace kuc::data
