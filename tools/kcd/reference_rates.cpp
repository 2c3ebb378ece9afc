#include "reference_rates.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "data/day_number.h"

namespace kuc::kcd {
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

std::string Attribute(const QXmlStreamReader& xml, const char* name) {
  return xml.attributes().value(QLatin1String(name)).toString().toStdString();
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

}  // namespace

Result<ReferenceRates, std::string> ParseReferenceRates(std::string_view text) {
  if (text.size() > kLargestRatesFile) {
    return Fail("the rates file is larger than " + std::to_string(kLargestRatesFile >> 20) + " MB");
  }
  if (const std::optional<int> line = CrowdedElementLine(text)) {
    return Fail("an element with more than " + std::to_string(kMostAttributes) +
                " attributes has no place in the rates (line " + std::to_string(*line) + ")");
  }
  QXmlStreamReader xml(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  std::optional<ReferenceRates> newest;
  std::optional<ReferenceRates> day;  // the dated Cube being read
  const auto keepNewest = [&] {
    if (day && (!newest || day->dayNumber > newest->dayNumber)) newest = std::move(*day);
    day.reset();
  };
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    // The banks' files declare no entities; one entity used over and over would grow a small file into
    // gigabytes of text before it is refused.
    if (token == QXmlStreamReader::DTD) {
      return Fail(std::string("a document type declaration has no place in the rates"));
    }
    if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Cube")) {
      const std::string time = Attribute(xml, "time");
      const std::string currency = Attribute(xml, "currency");
      if (!time.empty()) {
        const std::optional<double> number = data::DayNumberOf(time, "");
        if (!number) return Fail("the rates' date \"" + time + "\" is not a date (YYYY-MM-DD)");
        keepNewest();
        day = ReferenceRates{time, *number, {}};
      } else if (!currency.empty()) {
        const std::string rateText = Attribute(xml, "rate");
        if (!day) return Fail("the rate of " + currency + " stands outside a dated Cube");
        if (!IsCurrencyCode(currency)) return Fail("\"" + currency + "\" is not a currency code");
        const std::optional<double> rate = RateOf(rateText);
        if (!rate) return Fail("the rate of " + currency + ", \"" + rateText + "\", is not a positive normal number");
        day->perEuro[currency] = *rate;
      }
    }
  }
  if (xml.hasError()) {
    return Fail("not an XML file of reference rates (line " + std::to_string(xml.lineNumber()) + ": " +
                xml.errorString().toStdString() + ")");
  }
  keepNewest();
  if (!newest) return Fail(std::string("no dated rates (<Cube time=\"YYYY-MM-DD\">) in the file"));
  if (newest->perEuro.empty()) return Fail("no rates for " + newest->date);
  return std::move(*newest);
}

}  // namespace kuc::kcd
