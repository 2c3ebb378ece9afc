// A day's euro reference exchange rates, in the XML form central banks publish them:
//
//   <gesmes:Envelope ...><Cube><Cube time="2026-12-21">
//       <Cube currency="USD" rate="1.0412"/><Cube currency="JPY" rate="161.87"/> ...
//   </Cube></Cube></gesmes:Envelope>
//
// Each rate is how many units of the currency one euro buys. A file of several days (the bank's 90-day
// history) gives the newest day. Only the Cube elements are read (by their local name, whatever their
// namespace); the document's other elements, its namespaces and its header are ignored. A document type
// declaration is refused, so no entity is ever defined, expanded or fetched. The XML is read by expat.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace kuc::rates {

struct ReferenceRates {
  std::string date;                       // "2026-12-21"
  double dayNumber = 0;                   // the same day as a data file's Updated value
  std::map<std::string, double> perEuro;  // "USD" -> 1.0412; the euro itself is not listed
};

// The largest rates file taken (a bank's whole history since 1999 is a few megabytes), and the most
// attributes an element may carry (a Cube has one or two): both are checked before the text is parsed,
// so a hostile file costs the reader one pass over its bytes.
inline constexpr std::size_t kLargestRatesFile = 16u << 20;
inline constexpr std::size_t kMostAttributes = 8;

// The rates, or a message saying why the text is not such a file: not XML, no dated Cube, a date that
// does not exist, a currency code that is not three capital letters, or a rate that is not a positive
// normal number; a text larger than kLargestRatesFile, an element with more than kMostAttributes
// attributes, or a document type declaration.
Result<ReferenceRates, std::string> ParseReferenceRates(std::string_view xml);

}  // namespace kuc::rates
