#include "reference_rates.h"

#include <QByteArray>
#include <QXmlStreamReader>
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

}  // namespace

Result<ReferenceRates, std::string> ParseReferenceRates(std::string_view text) {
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
