// The currency codes of the shipped data's currencies, by unit name as the data file stores them
// ("US dollar(s)" -> "USD"): taken at build time from the conversion data source (kcd currencies), for
// the programs that fetch the day's rates without the source at hand.
#pragma once

#include <map>
#include <string>

namespace kuc::rates {

const std::map<std::string, std::string>& ShippedCurrencyCodes();

}  // namespace kuc::rates
