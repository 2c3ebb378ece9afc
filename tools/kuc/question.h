// A conversion as people ask it of qalc or GNU units, read against the units of a data file:
//
//   34 cm in              60 mph to km/h          34 cm in in        60 mph -> km/h
//   5 ft 11 in cm         5'11" cm                1 h 30 min s       2 lb 3 oz g
//   100/3 km mi           2*(3+4) ft m            1.5e3 g kg         1 US cup mL
//   30 mpg L/100km        (fuel economy into fuel consumption: a reciprocal conversion)
//   350 fahrenheit        (no unit to show: every unit of the category)
//
// A question is one or more parts, each a quantity (quantity_expression.h) and its unit, then the unit
// to show, optionally after "to", "in", "into" or "->" ("in" is the inch wherever a unit stands alone).
// The marks ' and " right after a quantity are the foot and the inch. A unit's name may hold blanks
// ("US cup", "degrees Celsius"): the longest name that the words after a quantity begin with is taken.
// Every part must be of one category; the parts are added. The unit to show is of that category, or of
// the category marked as its reciprocal. Names that several units answer to are settled by the category
// the others leave ("98.6 F C": only the temperatures hold both); a question they leave open is reported
// with the candidates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "tools/kuc/output.h"
#include "tools/kuc/unit_aliases.h"
#include "tools/kuc/unit_index.h"

namespace kuc::tool {

// At most this many characters are read as one question.
inline constexpr std::size_t kLongestQuestion = 4096;

struct QuestionPart {
  double quantity = 0;
  std::string quantityText;  // as typed: "100/3"
  std::uint32_t unit = 0;    // its place in the catalogue
};

struct Question {
  std::vector<QuestionPart> parts;
  std::optional<std::uint32_t> target;         // the unit to show, or every unit of the category
  const ReciprocalPair* reciprocal = nullptr;  // when the target is in the parts' reciprocal category
};

// The question in the text (Windows-1252); or why it cannot be answered: a syntax error at its column,
// an unknown name with the nearest names, an ambiguous one with its candidates (status 1).
Result<Question, Refusal> ReadQuestion(std::string_view text, const UnitIndex& index,
                                       std::span<const ReciprocalPair> reciprocals, char decimalSeparator);

// Whether the text may be a question rather than a command word: it begins with a quantity.
bool IsQuestion(std::string_view text, char decimalSeparator);

}  // namespace kuc::tool
