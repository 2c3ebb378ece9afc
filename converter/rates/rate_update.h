// Fresh exchange rates written into a conversion data file, every other byte kept.
//
// The currency category's factors say how many of its standard unit (its first, factor 1: the US
// dollar in the shipped data) one unit is worth. With rates per euro, one unit of currency X is worth
// rate(standard) / rate(X) standard units, the euro itself rate(standard). Only the factors of the
// units whose codes the rates list change, and the header's Updated value becomes the rates' day; the
// file is patched in place, so the other categories and units stay byte for byte as they were.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "converter/rates/reference_rates.h"
#include "platform/base/result.h"

namespace kuc::rates {

struct RateUpdate {
  std::vector<std::byte> file;
  std::vector<std::string> changed;   // names of the units whose factor was rewritten
  std::vector<std::string> unlisted;  // names of the currency units the rates do not list (factor kept)
};

// `codes` maps a currency unit's name (as the data file holds it) to its code ("US dollar(s)" -> "USD").
// Errors: a file that is not a whole data file, no category "Currency", a standard unit without a code
// or without a rate.
Result<RateUpdate, std::string> ApplyRates(const std::vector<std::byte>& dataFile, const ReferenceRates& rates,
                                           const std::map<std::string, std::string>& codes);

}  // namespace kuc::rates
