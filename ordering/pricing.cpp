/*
 * Works out an order's amounts in whole pence and turns an amount into the text that the wizard's
 * labels show.
 */
#include "ordering/pricing.h"

#include <algorithm>
#include <cstdio>

namespace kuc::ordering {

Prices PriceOf(const Order& order) {
  Prices prices;
  prices.product = std::clamp(order.quantity, kMinQuantity, kMaxQuantity) * 1000;
  // Both postal methods cost the same, with or without e-mail.
  if (order.shipping != ShippingMethod::EMailDelivery) {
    prices.shipping = order.country == Country::UnitedKingdom ? 50 : 200;
  }
  prices.bankHandling = order.nonUkCurrency ? 500 : 0;
  prices.total = prices.product + prices.shipping + prices.bankHandling;
  return prices;
}

std::string PoundsText(std::int32_t pence) {
  // "%.2f" of pence / 100, worked in whole numbers so that no amount is rounded.
  const long long amount = pence;
  // Widened first, so negating even the lowest 32-bit value cannot overflow; -50 gives "£-0.50".
  const long long whole = amount < 0 ? -amount : amount;
  char text[32];
  std::snprintf(text, sizeof text, "\xA3%s%lld.%02lld", amount < 0 ? "-" : "", whole / 100, whole % 100);
  return text;
}

}  // namespace kuc::ordering
