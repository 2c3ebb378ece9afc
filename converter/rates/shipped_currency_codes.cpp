/*
 * Builds the currency-code map on the first call and hands out that one map.
 */
#include "converter/rates/shipped_currency_codes.h"

namespace kuc::rates {

const std::map<std::string, std::string>& ShippedCurrencyCodes() {
  static const std::map<std::string, std::string> codes = {
#include "shipped_currency_codes.inc"
  };
  return codes;
}

}  // namespace kuc::rates
