// The order form's lines against the form written out in full, for both payees; the order columns; the
// trimming of the address box.
#include "ordering/order_form.h"

#include <gtest/gtest.h>

#include "tests/ordering/order_form_listings.h"

namespace kuc::ordering {
namespace {

using Lines = std::vector<std::string>;

// One byte, not a UTF-8 sequence, so size() counts the sign as one column; the widths checked
// below depend on that.
const std::string kPound = "\xA3";

// Amounts are ready-made texts, so no pricing runs here: 10.00 + 0.50 + 0.00 gives the 10.50 in
// total. The payee's country is left for the caller to set.
OrderFormEntries AnnInLeeds() {
  OrderFormEntries e;
  e.shipAddress = {"1 High Street", "Flat 2", "Leeds", "West Yorkshire", "United Kingdom", "LS1 1AA"};
  e.streetAddress = {"1 High Street", "Flat 2"};
  e.city = "Leeds";
  e.state = "West Yorkshire";
  e.country = "United Kingdom";
  e.zipCode = "LS1 1AA";
  e.fullName = "Ann Smith";
  e.email = "ann@example.org";
  e.phone = "0113 496 0000";
  e.payment = "Cheque";
  e.shipping = "Standard Post";
  e.shipCost = kPound + "0.50";
  e.quantity = "1";
  e.productCost = kPound + "10.00";
  e.shippingCost = kPound + "0.50";
  e.bankHandling = kPound + "0.00";
  e.total = kPound + "10.50";
  return e;
}

// The payee's address has 3 lines in one case and 7 in the other, so the widest line is found by
// counting back from the end: it is the tenth line from the end for the first case and the
// fourteenth for the second.
TEST(OrderForm, EveryLineForEitherCountry) {
  const struct {
    Country country;
    std::size_t addressLines;
    const Lines& expected;
  } cases[] = {{Country::UnitedKingdom, 3, listings::kAnnInLeedsToTheUkPayee},
               {Country::Other, 7, listings::kAnnInLeedsToTheOtherPayee}};
  for (const auto& c : cases) {
    OrderFormEntries entries = AnnInLeeds();
    entries.payeeCountry = c.country;
    const Payee payee = PayeeFor(c.country);
    SCOPED_TRACE(payee.name);
    EXPECT_FALSE(payee.name.empty());
    EXPECT_EQ(payee.address.size(), c.addressLines);
    const Lines printed = OrderFormLines(entries, payee);
    const Lines& expected = c.expected;
    // Stops the test on a length mismatch, as the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(printed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(printed[i], expected[i]) << "line " << i + 1;
    // The 77-character line is the widest of the fixed text.
    EXPECT_EQ(printed[printed.size() - c.addressLines - 7].size(), 77u);
  }
  // Catches a lookup that returns one payee for both countries.
  EXPECT_NE(PayeeFor(Country::UnitedKingdom).name, PayeeFor(Country::Other).name);
}

// Each amount ends at column 43, below the last letter of "Cost". The product row adds up as 21
// for the name, 11 spaces, 1 digit, 4 spaces and 6 for the amount.
TEST(OrderForm, TheOrderColumnsLineUpUnderCost) {
  const Lines lines = OrderFormLines(AnnInLeeds(), PayeeFor(Country::UnitedKingdom));
  const auto heading = std::find(lines.begin(), lines.end(), "Product Name              Quantity     Cost");
  ASSERT_NE(heading, lines.end());
  // The five lines after the heading: product, shipping, bank handling, rule and total.
  const Lines order(heading + 1, heading + 6);
  EXPECT_EQ(order, (Lines{"Kavrin Unit Converter" + std::string(11, ' ') + "1" + std::string(4, ' ') + kPound + "10.00",
                          "Shipping" + std::string(30, ' ') + kPound + "0.50",
                          "Bank Handling" + std::string(25, ' ') + kPound + "0.00", std::string(35, ' ') + "--------",
                          "Total" + std::string(32, ' ') + kPound + "10.50"}));
  for (const std::string& line : order) EXPECT_EQ(line.size(), 43u) << line;
  EXPECT_EQ(heading->size(), 43u);
}

// Nothing is cut to keep the 43 columns. The eight digits end at column 34, one past where the
// single "1" ended, then come one space and a 13-character amount, 48 in all; the total row, with
// no quantity to push it, comes to 47.
TEST(OrderForm, LongerTextsPushPastTheColumnsUncut) {
  OrderFormEntries entries = AnnInLeeds();
  entries.quantity = "12345678";
  entries.productCost = kPound + "123456789.00";
  entries.total = kPound + "123456789.50";
  const Lines lines = OrderFormLines(entries, PayeeFor(Country::UnitedKingdom));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Kavrin Unit Converter     12345678 " + kPound + "123456789.00"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Total" + std::string(28, ' ') + " " + kPound + "123456789.50"),
            lines.end());
}

TEST(OrderForm, EmptyContactFieldsLeaveTheLabelsAlone) {
  OrderFormEntries entries;
  // One empty line, unlike streetAddress, which stays a list of no lines; the two print
  // differently below.
  entries.shipAddress = {""};
  const Lines lines = OrderFormLines(entries, PayeeFor(Country::Other));
  // Whole lines are compared, so the space after each colon has to be there even with no value
  // behind it.
  for (const char* label : {"           City : ", " Province/State : ", "        Country : ", "Zip/Postal Code : ",
                            "           Name : ", " E-Mail Address : ", "  Daytime Phone : "}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), label), lines.end()) << label;
  }
  // The mailing address's one empty line, then the empty line before "Street Address:-", which has none.
  EXPECT_EQ(Lines(lines.begin() + 5, lines.begin() + 10), (Lines{"Mailing Address:-", "", "", "Street Address:-", ""}));
  // City lands at index 10 because an empty streetAddress prints no line of its own; a list
  // holding one empty string would move it to 11.
  EXPECT_EQ(lines[10], "           City : ");
}

TEST(OrderForm, EveryLabelledLineGoesOnUnderItsValueAndNoOtherDoes) {
  OrderFormEntries entries;
  // The second line is longer than 18 characters and has a " : " of its own, but at index 4
  // instead of 15, so it must not be taken for a labelled line.
  entries.streetAddress = {"1 High Street", "Flat : 2 at the back of the yard"};
  entries.shipAddress = entries.streetAddress;
  for (const std::string& line : OrderFormLines(entries, PayeeFor(Country::Other))) {
    // The size test has to come first: compare throws when its start lies past the end of a short
    // line.
    const bool labelled = line.size() >= 18 && line.compare(15, 3, " : ") == 0;
    EXPECT_EQ(ContinuationColumn(line), labelled ? kValueColumn : 0u) << line;
  }
  struct Row {
    const char* line;
    std::size_t column;
  };
  // A label without a value still gives 18, while a line with only spaces before its colon gives
  // 0.
  const Row rows[] = {{" E-Mail Address : a@b", 18},
                      {"           City : ", 18},
                      {"                : x", 0},
                      {"Customer Details:-", 0},
                      {"", 0},
                      {"Flat : 2", 0}};
  for (const Row& row : rows) EXPECT_EQ(ContinuationColumn(row.line), row.column) << row.line;
}

// Empty lines between filled ones stay, a single space counts as text, and a box of only empty
// lines keeps one. A list with no lines at all stays that way.
TEST(TrimmedAddress, EmptyLastLinesGoButNeverTheFirst) {
  const struct {
    Lines box;
    Lines trimmed;
  } cases[] = {
      {{"1 High Street", "Leeds", "", "", ""}, {"1 High Street", "Leeds"}},
      {{""}, {""}},
      {{"", "", ""}, {""}},
      {{}, {}},
      {{"", "Leeds"}, {"", "Leeds"}},
      {{"a", "", "b", ""}, {"a", "", "b"}},
      {{" "}, {" "}},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimmedAddress(c.box), c.trimmed);
}

}  // namespace
}  // namespace kuc::ordering
