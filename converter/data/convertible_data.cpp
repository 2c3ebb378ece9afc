#include "converter/data/convertible_data.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "converter/data/day_number.h"
#include "platform/base/printable.h"

namespace kuc::data {
namespace {

// "1e+308", "-1", "5e-324", "nan": the shortest text that reads back to the number.
std::string NumberText(double value) {
  char text[32];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero, so the string's end comes from the returned pointer.
  return std::string(text, written.ptr);
}

// The first C0 control character or DEL of a text shown to the user, as an escape ("\x1B"); empty when
// it has none.
std::string ControlCharacterIn(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) return Printable(std::string_view(&c, 1));
  }
  return {};
}

std::string TextProblem(std::string_view what, std::string_view text) {
  const std::string control = ControlCharacterIn(text);
  return control.empty() ? std::string() : std::string(what) + " holds the control character " + control;
}

std::string UnitProblem(const CategoryRecord& category, const UnitRecord& unit) {
  // The unit's name and pattern are printed before the unit's name is known to be clean.
  const std::string where = "category \"" + category.name + "\", unit \"" + Printable(unit.name) + "\": ";
  if (std::string problem = TextProblem("its name", unit.name); !problem.empty()) return where + problem;
  if (std::string problem = TextProblem("its pattern", unit.pattern); !problem.empty()) return where + problem;
  if (!IsConvertibleFactor(unit.factor)) {
    return where + "the factor " + NumberText(unit.factor) + " is not a positive number from 1e-300 to 1e+300";
  }
  if (!std::isfinite(unit.offset)) return where + "the offset " + NumberText(unit.offset) + " is not a finite number";
  return {};
}

}  // namespace

// NaN fails both comparisons and is refused without a test of its own, as are zero and negative
// factors.
bool IsConvertibleFactor(double factor) { return factor >= kSmallestFactor && factor <= kLargestFactor; }

Result<bool, std::string> CheckConvertible(const DataFileImage& image) {
  if (!CivilDateOf(image.updated)) {
    return Fail("the update date " + NumberText(image.updated) + " is not a day of the years 1 to 9999");
  }
  if (image.categories.empty()) return Fail(std::string("the data file holds no category"));
  for (const CategoryRecord& category : image.categories) {
    if (std::string problem = TextProblem("its name", category.name); !problem.empty()) {
      return Fail("category \"" + Printable(category.name) + "\": " + problem);
    }
    if (category.units.empty()) return Fail("category \"" + category.name + "\" holds no unit");
    for (const UnitRecord& unit : category.units) {
      if (std::string problem = UnitProblem(category, unit); !problem.empty()) return Fail(std::move(problem));
    }
  }
  return true;
}

}  // namespace kuc::data
