#include "converter/data/engine.h"

#include <cmath>
#include <limits>

#include "converter/data/conversion_block.h"
#include "converter/data/number_format.h"
#include "converter/data/offset_noise.h"
#include "converter/data/records.h"
#include "converter/data/wording.h"

namespace kuc::data {
namespace {

// x truncated toward zero, written as a plain integer.
void AppendWholePart(std::string& text, long double truncated) {
  // The limit lies just under 2^63 (about 9.223e18), so the cast cannot overflow. NaN fails the
  // comparison and infinity exceeds the limit, so both go to AppendNumber, which has words for
  // them.
  if (std::fabs(truncated) < 9.2e18L) {
    text += std::to_string(static_cast<long long>(truncated));
  } else {
    AppendNumber(text, truncated, 0, '.');
  }
}

// The value text appended to text, cut to 255 characters of its own.
//
// Each placeholder is replaced in one pass: a number never contains a placeholder, so this gives what
// replacing every "@", then every "~", then every "#" gives, and cutting the whole to 255 characters
// gives what cutting after each step gives. withExponent writes "@" and "~" in scientific form (kuc's
// lines too long to be written in full).
void AppendValueText(std::string& text, long double x, std::string_view pattern, std::int16_t subUnitFactor,
                     char decimalSeparator, long double noise = 0, bool withExponent = false) {
  const std::size_t start = text.size();
  const bool compound = pattern.find('~') != std::string_view::npos;
  std::string number;  // the "@" text, written once for all its occurrences
  if (withExponent) {
    AppendExponentNumber(number, x, decimalSeparator);
    if (!compound) number += '_';
  } else if (compound) {
    AppendShownNumber(number, x, kCompoundPattern, decimalSeparator);
  } else {
    AppendSignificantNumber(number, x, kSimplePattern, decimalSeparator, noise);
    number += '_';
  }
  // "~" and "#" are worked out from the value as shown, so that 138335.99999999999854 feet (26.2 miles)
  // reads "138336 ft 0 in" and not "138335 ft 12 in".
  const long double shown = compound ? ShownValue(x) : x;
  const long double whole = std::trunc(shown);
  for (const char c : pattern) {
    if (c == '@') {
      text += number;
    } else if (compound && c == '~') {
      if (withExponent) {
        AppendExponentNumber(text, whole, decimalSeparator);
      } else {
        AppendWholePart(text, whole);
      }
    } else if (compound && c == '#') {
      AppendNumber(text, std::fabs(shown - whole) * subUnitFactor, kSubUnitPattern, decimalSeparator);
    } else {
      text += c;
    }
    if (text.size() - start >= kMaxLineLength) break;
  }
  if (text.size() - start > kMaxLineLength) text.resize(start + kMaxLineLength);
}

}  // namespace

long double StandardNumber(double quantity, double sourceFactor, float sourceOffset) {
  // The cast widens before the subtraction, so no step is rounded to double. With quantity 50,
  // offset 32 and factor 0.5 this gives 9.
  return (static_cast<long double>(quantity) - sourceOffset) * sourceFactor;
}

long double UnitValue(long double standardNumber, double factor, float offset) {
  if (factor == 0) return std::numeric_limits<long double>::quiet_NaN();
  // Undoes StandardNumber for the target unit: 9 with factor 0.25 and offset 10 gives 36 + 10 =
  // 46.
  return standardNumber / factor + offset;
}

std::string ValueText(long double unitValue, std::string_view pattern, std::int16_t subUnitFactor,
                      char decimalSeparator) {
  std::string text;
  // No error bound is passed, so a tiny value keeps its digits here, where LineOf might write 0.
  AppendValueText(text, unitValue, pattern, subUnitFactor, decimalSeparator);
  return text;
}

namespace {

std::string LineOf(std::string_view name, std::string_view pattern, double factor, float offset,
                   std::int16_t subUnitFactor, long double standardNumber, char decimalSeparator,
                   long double standardNoise = 0, bool withExponent = false) {
  const long double noise = ValueNoise(standardNoise, standardNumber, factor, offset);
  const long double x = NoiseAsZero(UnitValue(standardNumber, factor, offset), noise);
  std::string line;
  line.reserve(64);
  // The name's form follows the value at the 15 digits the factors hold: 12 inches are 1 foot, though
  // their factors' binary values give 1.00000000000000002; 1.000001 keeps the plural.
  AppendPlural(line, name, ShownValue(x));
  line += '|';
  AppendValueText(line, x, pattern, subUnitFactor, decimalSeparator, noise, withExponent);
  if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
  return line;
}

Result<std::vector<std::string>, DataFileError> LinesOf(const Result<ConversionBlock, DataFileError>& block,
                                                        double quantity, char decimalSeparator) {
  if (!block) return Fail(block.error());
  // The standard number and its error bound depend on the source unit alone, so they are worked
  // out once for all the lines.
  const long double s = StandardNumber(quantity, block->sourceFactor, block->sourceOffset);
  const long double noise = StandardNoise(quantity, block->sourceFactor, block->sourceOffset);
  std::vector<std::string> lines;
  lines.reserve(block->units.size() / kUnitRecordSize);
  // The size of units must be a multiple of kUnitRecordSize, because each step takes a whole
  // record.
  for (std::size_t at = 0; at < block->units.size(); at += kUnitRecordSize) {
    const UnitView unit = ViewUnit(fields::Bytes(block->units).subspan(at, kUnitRecordSize));
    lines.push_back(
        LineOf(unit.name, unit.pattern, unit.factor, unit.offset, unit.subUnitFactor, s, decimalSeparator, noise));
  }
  return lines;
}

}  // namespace

std::string ResultLine(const UnitRecord& unit, long double standardNumber, char decimalSeparator,
                       long double standardNoise) {
  return LineOf(unit.name, unit.pattern, unit.factor, unit.offset, unit.subUnitFactor, standardNumber, decimalSeparator,
                standardNoise);
}

std::string ResultLineInFull(const UnitRecord& unit, long double standardNumber, char decimalSeparator,
                             long double standardNoise) {
  std::string line = ResultLine(unit, standardNumber, decimalSeparator, standardNoise);
  if (line.size() < kMaxLineLength) return line;
  return LineOf(unit.name, unit.pattern, unit.factor, unit.offset, unit.subUnitFactor, standardNumber, decimalSeparator,
                standardNoise, true);
}

long double ShownUnitValue(long double standardNumber, long double standardNoise, double factor, float offset) {
  return NoiseAsZero(UnitValue(standardNumber, factor, offset),
                     ValueNoise(standardNoise, standardNumber, factor, offset));
}

Result<std::vector<std::string>, DataFileError> ConvertCategory(const files::ByteSource& file,
                                                                std::uint32_t sourcePosition,
                                                                const std::string& categoryName, double quantity,
                                                                char decimalSeparator) {
  // The block is a temporary that lives until LinesOf returns; the lines are strings of their own
  // and do not depend on it afterwards.
  return LinesOf(ReadConversionBlock(file, sourcePosition, categoryName), quantity, decimalSeparator);
}

Result<std::vector<std::string>, DataFileError> ConvertCategory(const std::string& path, std::uint32_t sourcePosition,
                                                                const std::string& categoryName, double quantity,
                                                                char decimalSeparator) {
  return LinesOf(ReadConversionBlock(path, sourcePosition, categoryName), quantity, decimalSeparator);
}

}  // namespace kuc::data
