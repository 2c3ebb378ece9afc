// The answer to a question (question.h): the result lines the converter's engine gives for it, and how
// kuc writes them, as lines a person reads or as one JSON object a script reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter/data/data_file_reader.h"
#include "platform/base/result.h"
#include "platform/files/byte_source.h"
#include "tools/kuc/output.h"
#include "tools/kuc/question.h"

namespace kuc::tool {

struct ResultValue {
  std::string line;   // "metres|0.34_", as the output window lists it
  long double value;  // the unit value the line writes
};

// A unit by its record and its place among its category's units (the place of its result line).
struct PlacedUnit {
  std::uint32_t position = 0;
  std::uint32_t place = 0;
};

// A question in the data file's terms: the parts' units, all of one category, and the unit to show.
struct Conversion {
  std::string category;  // as the data file names it
  struct Part {
    double quantity = 0;
    std::string quantityText;  // as typed, for a message
    PlacedUnit unit;
  };
  std::vector<Part> parts;
  std::optional<PlacedUnit> target;
  std::string targetCategory;                  // the reciprocal category's name, for a reciprocal conversion
  const ReciprocalPair* reciprocal = nullptr;  // when the target is in it
};

// The conversion of a question read against a catalogue.
Conversion ConversionOf(const Question& question, const data::Catalog& catalog);

struct Answer {
  std::string category;        // of the quantity, as the data file names it
  std::string resultCategory;  // of the results: another than category for a reciprocal conversion
  double quantity = 0;         // the whole quantity, in the first part's unit
  std::string unitName;        // the first part's unit, as stored
  std::vector<double> partQuantities;
  std::vector<std::string> partNames;  // each part's unit, as stored
  std::vector<ResultValue> results;    // every unit's of the result category, or the target's alone
  bool target = false;                 // the question named the unit to show
  bool reciprocal = false;
  std::optional<double> ratesDay;  // the data file's date, for an answer in currencies
};

// Works the conversion out over the data file: the parts' standard numbers added, inverted for a
// reciprocal conversion, and each result line written from the sum as the output window writes it. A
// conversion of one part is worked out exactly as the window converts its quantity. Refused: a quantity
// outside its unit's limits, as the converter's quantity field would not hold it (status 2; for several
// parts, their sum in the first part's unit); parts in a unit whose scale has an offset (they cannot be
// added), a reciprocal of zero; a data-file error.
Result<Answer, Refusal> AnswerQuestion(const files::ByteSource& file, const Conversion& conversion,
                                       char decimalSeparator);

// The refusal of a quantity outside its unit's limits, or nothing when it is within them: the
// converter's quantity field holds a unit's quantities one inside each limit, and a limit of 0 is none.
// "-5 is outside the limits of kelvins (0 and above)".
std::optional<Refusal> OutsideLimits(double quantity, std::string_view quantityText, std::string_view unitName,
                                     std::int32_t minValue, std::int32_t maxValue);

// How the results are written: each line as a click on its icon copies it ("0.34 metres"), or as the
// output window lists it ("metres|0.34_"), and whether the window's sentence comes first.
struct AnswerForm {
  bool clipboard = true;
  bool sentence = false;
};

// The answer on standard output, its notes (a reciprocal conversion, the rates' day) on standard error;
// or, with --json, one object holding both. question is the question as typed. Returns the exit status.
int WriteAnswer(const Answer& answer, const AnswerForm& form, std::string_view question, char decimalSeparator,
                const Output& output);

}  // namespace kuc::tool
