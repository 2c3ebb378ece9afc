/*
 * Builds the order form as plain text lines from entries that are already formatted; no price is
 * worked out here. OrderFormLines joins the head, the mailing address and the body, while the head
 * and body functions can also be called separately. The column widths are shared knowledge: the
 * padding helpers line up the amounts, and ContinuationColumn recognises labelled lines by the
 * position of their separator.
 */
#include "ordering/order_form.h"

#include <algorithm>

#include "kuc/payees.h"

namespace kuc::ordering {
namespace {

// printf's "%-Ns" and "%Ns": padded to N characters on the right or the left, never cut.
std::string PadRight(const std::string& text, std::size_t width) {
  // The size test comes first because width - text.size() is unsigned and would wrap to a huge
  // count for a longer text. Sizes are bytes, which equal characters in Windows-1252, so a pound
  // sign takes one column.
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string PadLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string OrderLine(const std::string& name, const std::string& amount) {
  // The 33 spans the product line's first two columns and the space between them (25 + 1 + 7), so
  // with the space and 9 for the amount both kinds of line end at 43.
  return PadRight(name, 33) + " " + PadLeft(amount, 9);
}

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

}  // namespace

// Every value other than UnitedKingdom gets payee B. The address lines are copied into the result.
Payee PayeeFor(Country country) {
  if (country == Country::UnitedKingdom) {
    return {payees::kPayeeAName, {payees::kPayeeAAddress.begin(), payees::kPayeeAAddress.end()}};
  }
  return {payees::kPayeeBName, {payees::kPayeeBAddress.begin(), payees::kPayeeBAddress.end()}};
}

// Works on its own copy and removes only trailing lines that are wholly empty: {"A", "", "B", ""}
// becomes {"A", "", "B"}, and a line of spaces stays.
std::vector<std::string> TrimmedAddress(std::vector<std::string> lines) {
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

std::size_t ContinuationColumn(std::string_view line) {
  // The length test keeps substr within the line. The separator must fill positions 15 to 17,
  // right after a 15-character label such as " E-Mail Address".
  if (line.size() < kValueColumn || line.substr(kValueColumn - 3, 3) != " : ") return 0;
  const std::string_view label = line.substr(0, kValueColumn - 3);
  // A label of blanks alone does not count, so such a line continues at the left edge.
  return label.find_first_not_of(' ') == std::string_view::npos ? 0 : kValueColumn;
}

std::vector<std::string> FormHeadLines() {
  return {"Brevane Media Ordering Wizard - Your Order",
          "",
          "Customer Details:-",
          "-----------------",
          "",
          "Mailing Address:-"};
}

// Keep each label at 15 characters before " : " when editing, or ContinuationColumn no longer
// recognises the line and a long value wraps to the left edge. The cost appears twice from
// separate entries: shipCost under the handling details and shippingCost among the priced lines.
std::vector<std::string> FormBodyLines(const OrderFormEntries& e, const Payee& payee) {
  std::vector<std::string> lines = {"", "Street Address:-"};
  Append(lines, e.streetAddress);
  Append(lines, {"",
                 "           City : " + e.city,
                 " Province/State : " + e.state,
                 "        Country : " + e.country,
                 "Zip/Postal Code : " + e.zipCode,
                 "",
                 "           Name : " + e.fullName,
                 " E-Mail Address : " + e.email,
                 "  Daytime Phone : " + e.phone,
                 "",
                 "",
                 "Handling Details:-",
                 "------------------",
                 "",
                 " Payment Method : " + e.payment,
                 "Shipping Method : " + e.shipping,
                 "  Shipping Cost : " + e.shipCost,
                 "",
                 "",
                 "Order Details:-",
                 "---------------",
                 "",
                 "Product Name              Quantity     Cost",
                 PadRight("Kavrin Unit Converter", 25) + " " + PadLeft(e.quantity, 7) + " " + PadLeft(e.productCost, 9),
                 OrderLine("Shipping", e.shippingCost),
                 OrderLine("Bank Handling", e.bankHandling),
                 OrderLine("", "--------"),
                 OrderLine("Total", e.total),
                 "",
                 "",
                 "And that's it!  Now just send this, together with the correct cheque or money",
                 "order made out to " + payee.name + ", to the following address:",
                 "",
                 payee.name});
  Append(lines, payee.address);
  Append(lines, {"", "NOTE: Cheques and money orders should be made out to " + payee.name + ",", "not Brevane Media."});
  return lines;
}

std::vector<std::string> OrderFormLines(const OrderFormEntries& entries, const Payee& payee) {
  std::vector<std::string> lines = FormHeadLines();
  Append(lines, entries.shipAddress);
  Append(lines, FormBodyLines(entries, payee));
  return lines;
}

}  // namespace kuc::ordering
