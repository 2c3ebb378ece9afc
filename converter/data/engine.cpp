#include "data/engine.h"

#include <cmath>
#include <limits>

#include "data/data_file_reader.h"
#include "data/number_format.h"
#include "data/wording.h"

namespace kuc::data {
namespace {

void CutToLine(std::string& text) {
  if (text.size() > kMaxLineLength) text.resize(kMaxLineLength);
}

// x truncated toward zero, written as a plain integer.
std::string WholePart(long double truncated) {
  if (std::fabs(truncated) < 9.2e18L) return std::to_string(static_cast<long long>(truncated));
  return FormatNumber(truncated, 0, '.');
}

std::string CompoundValueText(long double x, std::string_view pattern, std::int16_t subUnitFactor,
                              char decimalSeparator) {
  std::string text = ReplaceStr("@", FormatNumber(x, kCompoundPattern, decimalSeparator), pattern);
  CutToLine(text);
  const long double whole = std::trunc(x);
  text = ReplaceStr("~", WholePart(whole), text);
  CutToLine(text);
  const long double subUnits = std::fabs(x - whole) * subUnitFactor;
  text = ReplaceStr("#", FormatNumber(subUnits, kSubUnitPattern, decimalSeparator), text);
  CutToLine(text);
  return text;
}

}  // namespace

double StandardNumber(double quantity, double sourceFactor, float sourceOffset) {
  return static_cast<double>((static_cast<long double>(quantity) - sourceOffset) * sourceFactor);
}

long double UnitValue(double standardNumber, double factor, float offset) {
  if (factor == 0) return std::numeric_limits<long double>::quiet_NaN();
  return static_cast<long double>(standardNumber) / factor + offset;
}

std::string ValueText(long double unitValue, std::string_view pattern, std::int16_t subUnitFactor,
                      char decimalSeparator) {
  if (pattern.find('~') != std::string_view::npos) {
    return CompoundValueText(unitValue, pattern, subUnitFactor, decimalSeparator);
  }
  std::string text = ReplaceStr("@", FormatNumber(unitValue, kSimplePattern, decimalSeparator) + "_", pattern);
  CutToLine(text);
  return text;
}

std::string ResultLine(const UnitRecord& unit, double standardNumber, char decimalSeparator) {
  const long double x = UnitValue(standardNumber, unit.factor, unit.offset);
  std::string line = Plural(unit.name, x) + "|" + ValueText(x, unit.pattern, unit.subUnitFactor, decimalSeparator);
  CutToLine(line);
  return line;
}

static Result<std::vector<std::string>, DataFileError> LinesOf(const Result<ConversionSet, DataFileError>& set,
                                                               double quantity, char decimalSeparator) {
  if (!set) return Fail(set.error());
  const double s = StandardNumber(quantity, set->sourceFactor, set->sourceOffset);
  std::vector<std::string> lines;
  lines.reserve(set->units.size());
  for (const UnitRecord& unit : set->units) lines.push_back(ResultLine(unit, s, decimalSeparator));
  return lines;
}

Result<std::vector<std::string>, DataFileError> ConvertCategory(const files::ByteSource& file,
                                                                std::uint32_t sourcePosition,
                                                                const std::string& categoryName,
                                                                double quantity, char decimalSeparator) {
  return LinesOf(ReadConversionSet(file, sourcePosition, categoryName), quantity, decimalSeparator);
}

Result<std::vector<std::string>, DataFileError> ConvertCategory(const std::string& path,
                                                                std::uint32_t sourcePosition,
                                                                const std::string& categoryName,
                                                                double quantity, char decimalSeparator) {
  return LinesOf(ReadConversionSet(path, sourcePosition, categoryName), quantity, decimalSeparator);
}

}  // namespace kuc::data
