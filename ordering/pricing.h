// The price of an order, in whole pence: £10.00 a copy; shipping 50p to the United Kingdom and £2.00
// elsewhere, nothing by e-mail; £5.00 bank handling for paying in another currency (whatever the country).
//
//   3 copies, "Other", another currency, "Standard Post" -> 3000 + 200 + 500 = 3700, shown "£37.00"
//
// The quantity is the quantity field's value, which may lie outside the field's limits until the field
// is left; it is priced as the field will hold it, within 1 to 999, so an amount is never negative and
// never beyond 32 bits.
#pragma once

#include <cstdint>
#include <string>

namespace kuc::ordering {

inline constexpr int kMinQuantity = 1;
inline constexpr int kMaxQuantity = 999;

// The entries of the country list, in their order.
enum class Country { UnitedKingdom, Other };
// The entries of the shipping list, in their order.
enum class ShippingMethod { StandardPost, EMailDelivery, StandardPostAndEMail };

struct Order {
  int quantity = 1;
  Country country = Country::UnitedKingdom;
  ShippingMethod shipping = ShippingMethod::StandardPost;
  bool nonUkCurrency = false;
};

struct Prices {
  std::int32_t product = 0;
  std::int32_t shipping = 0;
  std::int32_t bankHandling = 0;
  std::int32_t total = 0;
};

Prices PriceOf(const Order& order);

// An amount in pence as the windows and the order form show it: "£" (the Windows-1252 byte 0xA3), the
// pounds, a point and two digits of pence. 1000 -> "£10.00", 50 -> "£0.50".
std::string PoundsText(std::int32_t pence);

}  // namespace kuc::ordering
