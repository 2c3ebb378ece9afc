#include "converter/rates/reference_rates.h"

#include <expat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "converter/data/day_number.h"

namespace kuc::rates {
namespace {

bool IsCurrencyCode(const std::string& code) {
  if (code.size() != 3) return false;
  for (const char c : code) {
    if (c < 'A' || c > 'Z') return false;
  }
  return true;
}

// A rate as the bank writes it: a plain decimal number, positive and normal. A subnormal rate (4.9e-324)
// has lost its precision, and rebased on another currency it would give a factor of nonsense.
std::optional<double> RateOf(const std::string& text) {
  if (text.empty() || text.size() > 40) return std::nullopt;
  for (const char c : text) {
    if ((c < '0' || c > '9') && c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+') return std::nullopt;
  }
  char* end = nullptr;
  const double rate = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isnormal(rate) || rate <= 0) return std::nullopt;
  return rate;
}

// Where `closing` ends, from p on; the end of the text when it does not.
std::size_t After(std::string_view text, std::size_t p, std::string_view closing) {
  const std::size_t found = text.find(closing, p);
  return found == std::string_view::npos ? text.size() : found + closing.size();
}

// The line of the first element with more than kMostAttributes attributes, counted as the '=' signs of
// its tag outside quoted values; nothing when there is none. Comments, CDATA sections, processing
// instructions and declarations are passed over whole. One pass over the text.
std::optional<int> CrowdedElementLine(std::string_view text) {
  int line = 1;
  std::size_t counted = 0;
  const auto lineAt = [&](std::size_t p) {
    line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                        text.begin() + static_cast<std::ptrdiff_t>(p), '\n'));
    counted = p;
    return line;
  };
  for (std::size_t p = text.find('<'); p != std::string_view::npos; p = text.find('<', p)) {
    const std::string_view rest = text.substr(p);
    if (rest.starts_with("<!--")) {
      p = After(text, p + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      p = After(text, p + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      p = After(text, p + 2, "?>");
    } else if (rest.starts_with("<!") || rest.starts_with("</")) {
      p = After(text, p + 2, ">");
    } else {
      const std::size_t start = p;
      std::size_t attributes = 0;
      char quote = 0;
      for (++p; p < text.size() && (quote != 0 || text[p] != '>'); ++p) {
        if (quote != 0) {
          if (text[p] == quote) quote = 0;
        } else if (text[p] == '"' || text[p] == '\'') {
          quote = text[p];
        } else if (text[p] == '=' && ++attributes > kMostAttributes) {
          return lineAt(start);
        }
      }
    }
  }
  return std::nullopt;
}

// What the parse has found so far, and why it stopped when it stopped early. Element names come from
// expat as "namespace\nlocal name" (or the local name alone outside any namespace).
struct RatesParse {
  XML_Parser parser = nullptr;
  std::optional<std::string> refusal;
  std::optional<ReferenceRates> newest;
  std::optional<ReferenceRates> day;  // the dated Cube being read

  void KeepNewest() {
    if (day && (!newest || day->dayNumber > newest->dayNumber)) newest = std::move(*day);
    day.reset();
  }

  void Refuse(std::string message) {
    if (!refusal) refusal = std::move(message);
    XML_StopParser(parser, XML_FALSE);
  }

  void Cube(const XML_Char** attributes) {
    std::string time, currency, rateText;
    for (const XML_Char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
      const std::string_view name = attribute[0];
      if (name == "time") time = attribute[1];
      if (name == "currency") currency = attribute[1];
      if (name == "rate") rateText = attribute[1];
    }
    if (!time.empty()) {
      const std::optional<double> number = data::DayNumberOf(time, "");
      if (!number) return Refuse("the rates' date \"" + time + "\" is not a date (YYYY-MM-DD)");
      KeepNewest();
      day = ReferenceRates{time, *number, {}};
    } else if (!currency.empty()) {
      if (!day) return Refuse("the rate of " + currency + " stands outside a dated Cube");
      if (!IsCurrencyCode(currency)) return Refuse("\"" + currency + "\" is not a currency code");
      const std::optional<double> rate = RateOf(rateText);
      if (!rate) return Refuse("the rate of " + currency + ", \"" + rateText + "\", is not a positive normal number");
      // A day's rates name each currency once: two rates of one currency say nothing of which holds.
      if (!day->perEuro.emplace(currency, *rate).second) {
        return Refuse("the rate of " + currency + " is given twice for " + day->date);
      }
    }
  }
};

std::string_view LocalName(std::string_view name) {
  const std::size_t separator = name.rfind('\n');
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

void StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
  if (LocalName(name) == "Cube") static_cast<RatesParse*>(data)->Cube(attributes);
}

// The banks' files declare no entities; one entity used over and over would grow a small file into
// gigabytes of text before it is refused.
void StartDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  static_cast<RatesParse*>(data)->Refuse("a document type declaration has no place in the rates");
}

struct ParserDeleter {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

Result<ReferenceRates, std::string> ParseReferenceRates(std::string_view text) {
  if (text.size() > kLargestRatesFile) {
    return Fail("the rates file is larger than " + std::to_string(kLargestRatesFile >> 20) + " MB");
  }
  if (const std::optional<int> line = CrowdedElementLine(text)) {
    return Fail("an element with more than " + std::to_string(kMostAttributes) +
                " attributes has no place in the rates (line " + std::to_string(*line) + ")");
  }
  const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreateNS(nullptr, '\n'));
  if (!parser) return Fail(std::string("not enough memory to read the rates"));
  RatesParse parse;
  parse.parser = parser.get();
  XML_SetUserData(parser.get(), &parse);
  XML_SetStartElementHandler(parser.get(), StartElement);
  XML_SetStartDoctypeDeclHandler(parser.get(), StartDoctype);
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  const XML_Status status = XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE);
  if (parse.refusal) return Fail(*parse.refusal);
  if (status != XML_STATUS_OK) {
    return Fail("not an XML file of reference rates (line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) +
                ": " + XML_ErrorString(XML_GetErrorCode(parser.get())) + ")");
  }
  parse.KeepNewest();
  if (!parse.newest) return Fail(std::string("no dated rates (<Cube time=\"YYYY-MM-DD\">) in the file"));
  if (parse.newest->perEuro.empty()) return Fail("no rates for " + parse.newest->date);
  return std::move(*parse.newest);
}

}  // namespace kuc::rates
