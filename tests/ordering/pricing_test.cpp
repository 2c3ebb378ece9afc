// The wizard's prices in pence and their shown texts, as a table of orders.
#include "ordering/pricing.h"

#include <gtest/gtest.h>

#include <climits>

namespace kuc::ordering {
namespace {

// The four texts are written with the pound sign as UTF-8 and go through Cp1252 before they are
// compared. Rows fill the fields by position, so a new field in the middle would shift the values
// in each row.
struct PriceCase {
  const char* name;
  Order order;
  const char* product;
  const char* shipping;
  const char* bankHandling;
  const char* total;
};

// The rows fix £10.00 a copy and a quantity held to 1 to 999: 1000 and INT_MAX both give 999 x
// £10.00 = £9990.00, while 0 and -5 give the £10.00 of one copy.
const PriceCase kCases[] = {
    {"at start",
     {1, Country::UnitedKingdom, ShippingMethod::StandardPost, false},
     "£10.00",
     "£0.50",
     "£0.00",
     "£10.50"},
    {"three copies abroad, own currency, post",
     {3, Country::Other, ShippingMethod::StandardPost, true},
     "£30.00",
     "£2.00",
     "£5.00",
     "£37.00"},
    {"e-mail delivery at home",
     {1, Country::UnitedKingdom, ShippingMethod::EMailDelivery, false},
     "£10.00",
     "£0.00",
     "£0.00",
     "£10.00"},
    {"e-mail delivery abroad",
     {2, Country::Other, ShippingMethod::EMailDelivery, false},
     "£20.00",
     "£0.00",
     "£0.00",
     "£20.00"},
    {"post and e-mail costs as post",
     {1, Country::Other, ShippingMethod::StandardPostAndEMail, false},
     "£10.00",
     "£2.00",
     "£0.00",
     "£12.00"},
    {"other currency with the United Kingdom",
     {1, Country::UnitedKingdom, ShippingMethod::StandardPost, true},
     "£10.00",
     "£0.50",
     "£5.00",
     "£15.50"},
    // A cleared quantity field reads as its lower limit.
    {"cleared quantity",
     {kMinQuantity, Country::UnitedKingdom, ShippingMethod::StandardPost, false},
     "£10.00",
     "£0.50",
     "£0.00",
     "£10.50"},
    {"the upper limit",
     {999, Country::Other, ShippingMethod::StandardPost, true},
     "£9990.00",
     "£2.00",
     "£5.00",
     "£9997.00"},
    // Typed beyond the limits before the field is left: priced as the field will hold it.
    {"beyond 32 bits of pence",
     {INT_MAX, Country::UnitedKingdom, ShippingMethod::StandardPost, true},
     "£9990.00",
     "£0.50",
     "£5.00",
     "£9995.50"},
    {"just past the limit",
     {1000, Country::UnitedKingdom, ShippingMethod::StandardPost, false},
     "£9990.00",
     "£0.50",
     "£0.00",
     "£9990.50"},
    {"negative",
     {-5, Country::UnitedKingdom, ShippingMethod::StandardPost, false},
     "£10.00",
     "£0.50",
     "£0.00",
     "£10.50"},
    {"zero", {0, Country::UnitedKingdom, ShippingMethod::EMailDelivery, false}, "£10.00", "£0.00", "£0.00", "£10.00"},
};

// The tests' texts are UTF-8; the program's are Windows-1252, with the pound sign as the byte 0xA3.
std::string Cp1252(const char* utf8) {
  std::string text(utf8);
  const std::string pound = "\xC2\xA3";
  // Each replacement makes the text one byte shorter, so searching again from the start still
  // ends.
  for (std::size_t at; (at = text.find(pound)) != std::string::npos;) text.replace(at, pound.size(), "\xA3");
  return text;
}

TEST(Pricing, EveryOrderOfTheTable) {
  for (const PriceCase& c : kCases) {
    // Names the row in a failure's message, since the expectations below don't stop the loop.
    SCOPED_TRACE(c.name);
    const Prices prices = PriceOf(c.order);
    EXPECT_EQ(PoundsText(prices.product), Cp1252(c.product));
    EXPECT_EQ(PoundsText(prices.shipping), Cp1252(c.shipping));
    EXPECT_EQ(PoundsText(prices.bankHandling), Cp1252(c.bankHandling));
    EXPECT_EQ(PoundsText(prices.total), Cp1252(c.total));
    // Compares the pence themselves, apart from how PoundsText writes them.
    EXPECT_EQ(prices.total, prices.product + prices.shipping + prices.bankHandling);
    EXPECT_GT(prices.total, 0);
  }
}

TEST(Pricing, PenceAsShown) {
  // The literal is split because a hex escape takes in every hex digit after it: "\xA30.00" would
  // read the 0 as part of the escape.
  EXPECT_EQ(PoundsText(0),
            "\xA3"
            "0.00");
  // Pence below ten need a leading zero, or 5 would read as 0.5.
  EXPECT_EQ(PoundsText(5),
            "\xA3"
            "0.05");
  EXPECT_EQ(PoundsText(50),
            "\xA3"
            "0.50");
  EXPECT_EQ(PoundsText(1000),
            "\xA3"
            "10.00");
  EXPECT_EQ(PoundsText(INT32_MAX),
            "\xA3"
            "21474836.47");
  // Whole pounds are -50 / 100 = 0, which has no sign, so the minus must come from the amount
  // itself; it stands after the pound sign.
  EXPECT_EQ(PoundsText(-50),
            "\xA3"
            "-0.50");
  // The negation of INT32_MIN does not fit in 32 bits, so this row catches a plain sign change
  // before the digits are split.
  EXPECT_EQ(PoundsText(INT32_MIN),
            "\xA3"
            "-21474836.48");
}

}  // namespace
}  // namespace kuc::ordering
