/*
 * Works out a conversion from the data file's records and writes it as text lines or one JSON
 * object. ConversionOf turns a question's catalog indexes into file positions, so that
 * AnswerQuestion needs only the file; it adds the parts up as a standard number, checks the
 * limits, inverts the number for a reciprocal and fills an Answer. WriteAnswer then formats that
 * Answer without reading the file again. A refusal at any step of the calculation returns at once,
 * before anything is written.
 */
#include "tools/kuc/answer.h"

#include <chrono>

#include "converter/data/engine.h"
#include "converter/data/number_format.h"
#include "converter/data/offset_noise.h"
#include "converter/data/quantity_limits.h"
#include "converter/data/records.h"
#include "converter/data/wording.h"
#include "converter/rates/rates_day.h"
#include "tools/kuc/shown_text.h"

namespace kuc::tool {
namespace {

Refusal ReadRefusal(const data::DataFileError& error) { return Refusal{kDataError, error.message, {}, {}, true}; }

// The category's records as the conversion reads them, through one of its units.
Result<data::ConversionSet, Refusal> RecordsOf(const files::ByteSource& file, const std::string& category,
                                               const PlacedUnit& unit) {
  auto set = data::ReadConversionSet(file, unit.position, category);
  if (!set) return Fail(ReadRefusal(set.error()));
  // The unit's place was read from the same bytes, so this holds but for a damaged file.
  if (unit.place >= set->units.size()) return Fail(ReadRefusal(data::MakeError(data::ReadError::Truncated)));
  return std::move(*set);
}

// "to", "value" and "text" of one result.
std::string ResultFields(const ResultValue& result) {
  // The result line holds the target's name up to its first '|'; a line without one is taken
  // whole.
  const std::string_view line = result.line;
  return "\"to\":" + JsonString(line.substr(0, line.find('|'))) + ",\"value\":" + JsonNumber(result.value) +
         ",\"text\":" + JsonString(data::ClipboardText(line));
}

}  // namespace

// The question must have at least one part, since the category is that of the first. Its unit
// numbers must be valid indexes into this same catalog.
Conversion ConversionOf(const Question& question, const data::Catalog& catalog) {
  const auto placed = [&](std::uint32_t unit) {
    return PlacedUnit{catalog.units[unit].position, catalog.units[unit].place};
  };
  Conversion conversion;
  conversion.category = catalog.categories[catalog.units[question.parts.front().unit].category];
  for (const QuestionPart& part : question.parts) {
    conversion.parts.push_back({part.quantity, part.quantityText, placed(part.unit)});
  }
  // Without a target both target fields stay unset, and AnswerQuestion gives a result for each
  // unit of the category.
  if (question.target) {
    conversion.target = placed(*question.target);
    conversion.targetCategory = catalog.categories[catalog.units[*question.target].category];
  }
  conversion.reciprocal = question.reciprocal;
  return conversion;
}

Result<Answer, Refusal> AnswerQuestion(const files::ByteSource& file, const Conversion& conversion,
                                       char decimalSeparator) {
  Answer answer;
  answer.category = conversion.category;
  answer.resultCategory = conversion.category;
  // One set serves all parts: each part's place is looked up among the records of the first part's
  // category, so the parts must share it.
  Result<data::ConversionSet, Refusal> set = RecordsOf(file, conversion.category, conversion.parts.front().unit);
  if (!set) return Fail(set.error());

  long double standard = 0;
  long double noise = 0;
  for (const Conversion::Part& part : conversion.parts) {
    if (part.unit.place >= set->units.size()) return Fail(ReadRefusal(data::MakeError(data::ReadError::Truncated)));
    const data::UnitRecord& record = set->units[part.unit.place];
    // Each part would bring the offset in again, so a sum of two would count it twice. A single
    // quantity on such a scale is fine.
    if (conversion.parts.size() > 1 && record.offset != 0) {
      return Fail(
          Refusal{kUsageError,
                  "\"" + data::Plural(record.name, 2) + "\" is a scale with an offset: its quantities cannot be added",
                  {},
                  {}});
    }
    standard += data::StandardNumber(part.quantity, record.factor, record.offset);
    noise += data::StandardNoise(part.quantity, record.factor, record.offset);
    answer.partQuantities.push_back(part.quantity);
    answer.partNames.push_back(record.name);
  }
  const data::UnitRecord& first = set->units[conversion.parts.front().unit.place];
  answer.unitName = first.name;
  // A single quantity is kept as it was given, since a trip through the standard number could
  // change its last digits. A sum is expressed in the first part's unit: 5 feet and 6 inches
  // become 5.5 feet.
  answer.quantity = conversion.parts.size() == 1
                        ? conversion.parts.front().quantity
                        : static_cast<double>(data::UnitValue(standard, first.factor, first.offset));
  // The comma at the end closes the phrase in the refusal: "the sum, N, is outside the limits of
  // ...".
  const std::string quantityText = conversion.parts.size() == 1
                                       ? conversion.parts.front().quantityText
                                       : "the sum, " + data::FormatNumber(answer.quantity, 5, decimalSeparator) + ",";
  // The limits are those of the first part's unit and apply to the total, not to each part. They
  // are tested before any inversion.
  if (std::optional<Refusal> outside =
          OutsideLimits(answer.quantity, quantityText, data::Plural(first.name, 2), first.minValue, first.maxValue)) {
    return Fail(*outside);
  }

  // A reciprocal needs a target, because only the target names the other category.
  if (conversion.reciprocal && conversion.target) {
    answer.resultCategory = conversion.targetCategory;
    answer.reciprocal = true;
    // This must come before the division below.
    if (standard == 0) {
      return Fail(Refusal{kUsageError,
                          "0 " + data::Plural(answer.unitName, 0) + " has no reciprocal in " + answer.resultCategory +
                              ": it would be infinite",
                          {},
                          {}});
    }
    // The offsets of both categories are 0, so the error bound of the inverted number is 0's.
    standard = conversion.reciprocal->product / standard;
    noise = 0;
    // From here the set holds the target category's records. The reference first pointed into the
    // old set and must not be used any more; the name and quantity were copied into the answer
    // beforehand.
    set = RecordsOf(file, conversion.targetCategory, *conversion.target);
    if (!set) return Fail(set.error());
  }
  const auto resultOf = [&](const data::UnitRecord& record) {
    return ResultValue{data::ResultLineInFull(record, standard, decimalSeparator, noise),
                       data::ShownUnitValue(standard, noise, record.factor, record.offset)};
  };
  answer.target = conversion.target.has_value();
  if (conversion.target) {
    // For a reciprocal this checks the place in the newly read set, otherwise in the set of the
    // parts, which must then be the target's category too.
    if (conversion.target->place >= set->units.size())
      return Fail(ReadRefusal(data::MakeError(data::ReadError::Truncated)));
    answer.results.push_back(resultOf(set->units[conversion.target->place]));
  } else {
    for (const data::UnitRecord& record : set->units) answer.results.push_back(resultOf(record));
  }
  // Either side may be the currency category, as a reciprocal can lead into it. If the header
  // cannot be read, the answer goes out without a rates day instead of being refused.
  if (answer.category == rates::kCurrencyCategory || answer.resultCategory == rates::kCurrencyCategory) {
    const Result<data::Header, data::DataFileError> header = data::CheckHeader(file);
    if (header) answer.ratesDay = header->updated;
  }
  return answer;
}

int WriteAnswer(const Answer& answer, const AnswerForm& form, std::string_view question, char decimalSeparator,
                const Output& output) {
  // The notes are gathered before the form is chosen, so that text and JSON output carry the same
  // ones.
  std::vector<std::string> notes;
  if (answer.reciprocal)
    notes.push_back("reciprocal conversion: " + answer.category + " into " + answer.resultCategory);
  std::optional<std::string> ratesDay;
  if (answer.ratesDay) {
    ratesDay = rates::RatesDayText(*answer.ratesDay, data::EnglishDateNames());
    notes.push_back(ratesDay ? "exchange rates of " + *ratesDay : "the exchange rates' day cannot be read");
    const double today = rates::LocalDayNumber(std::chrono::system_clock::now());
    // An age of exactly kOldRatesDays brings no note; only a greater one does.
    if (const int age = rates::RatesAgeInDays(*answer.ratesDay, today); age > rates::kOldRatesDays) {
      notes.push_back("the exchange rates are " + std::to_string(age) + " days old; kuc rates update fetches today's");
    }
  }
  const std::string sentence =
      form.sentence ? data::ResultSentence(answer.category, answer.quantity, answer.unitName, decimalSeparator) : "";

  if (!output.Json()) {
    if (form.sentence) output.Answer(Shown(sentence));
    for (const ResultValue& result : answer.results) {
      output.Answer(Shown(form.clipboard ? data::ClipboardText(result.line) : result.line));
    }
    for (const std::string& note : notes) output.Note(note);
    // An answer that could not be written ends in an error status, though the conversion itself
    // succeeded.
    return output.Written() ? kDone : kDataError;
  }

  std::string json = "{";
  if (!question.empty()) json += "\"question\":" + JsonString(question) + ",";
  json += "\"quantity\":" + JsonNumber(answer.quantity) +
          ",\"from\":" + JsonString(data::Plural(answer.unitName, answer.quantity)) +
          ",\"category\":" + JsonString(answer.category);
  // A single quantity is already told by "quantity" and "from", so only a sum lists its parts.
  if (answer.partQuantities.size() > 1) {
    json += ",\"parts\":[";
    for (std::size_t i = 0; i < answer.partQuantities.size(); ++i) {
      json += std::string(i == 0 ? "" : ",") + "{\"quantity\":" + JsonNumber(answer.partQuantities[i]) +
              ",\"unit\":" + JsonString(data::Plural(answer.partNames[i], answer.partQuantities[i])) + "}";
    }
    json += "]";
  }
  if (answer.reciprocal) json += ",\"reciprocal\":" + JsonString(answer.resultCategory);
  if (form.sentence) json += ",\"sentence\":" + JsonString(sentence);
  // With one target the result's fields stand directly in the object. When a sentence is asked
  // for, even a single result goes into the "results" array, so readers must expect both shapes.
  if (answer.target && !form.sentence) {
    json += "," + ResultFields(answer.results.front());
  } else {
    json += ",\"results\":[";
    for (std::size_t i = 0; i < answer.results.size(); ++i) {
      json += std::string(i == 0 ? "" : ",") + "{" + ResultFields(answer.results[i]) + "}";
    }
    json += "]";
  }
  if (answer.ratesDay) {
    const std::optional<std::string> iso = rates::RatesDayIso(*answer.ratesDay);
    // The field is null when the day cannot be written as a date, and absent when the answer has
    // no rates day.
    json += ",\"rates_date\":" + (iso ? JsonString(*iso) : std::string("null"));
  }
  if (!notes.empty()) json += ",\"notes\":" + JsonStrings(notes);
  output.Answer(json + "}");
  return output.Written() ? kDone : kDataError;
}

std::optional<Refusal> OutsideLimits(double quantity, std::string_view quantityText, std::string_view unitName,
                                     std::int32_t minValue, std::int32_t maxValue) {
  // A quantity is within the limits when clamping leaves it unchanged.
  if (data::Clamp(quantity, minValue, maxValue) == quantity) return std::nullopt;
  // The stored limits lie one outside the values named in the message: a minimum of -274 with a
  // maximum of 0 reads "-273 and above". Widening to 64 bits first keeps the step by one from
  // overflowing at the ends of the 32-bit range.
  const std::string lowest = std::to_string(std::int64_t{minValue} + 1);
  const std::string highest = std::to_string(std::int64_t{maxValue} - 1);
  // A limit of 0 is treated as not set and left out of the message.
  const std::string limits = minValue != 0 && maxValue != 0 ? lowest + " to " + highest
                             : minValue != 0                ? lowest + " and above"
                                                            : highest + " and below";
  return Refusal{kDataError,
                 std::string(quantityText) + " is outside the limits of " + std::string(unitName) + " (" + limits + ")",
                 {},
                 {}};
}

}  // namespace kuc::tool
