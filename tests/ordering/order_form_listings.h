// The printed order form as its table gives it, line by line, for the tests that check the form.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "order_form.h"

namespace kuc::ordering {

// The whole form for the entries and the payee, written out from the table.
inline std::vector<std::string> ExpectedForm(const OrderFormEntries& e, const Payee& payee) {
  // Six lines stand before the mailing address, so its first line has index 6, and everything
  // below moves down with the length of the two addresses.
  std::vector<std::string> lines = {"Brevane Media Ordering Wizard - Your Order", "", "Customer Details:-",
                                    "-----------------", "", "Mailing Address:-"};
  lines.insert(lines.end(), e.shipAddress.begin(), e.shipAddress.end());
  lines.insert(lines.end(), {"", "Street Address:-"});
  lines.insert(lines.end(), e.streetAddress.begin(), e.streetAddress.end());
  // Labels are padded on the left to 15 characters and followed by " : ", so the values start at
  // column 18. An empty entry keeps the blank after the colon: the City line is then exactly 18
  // characters.
  const std::vector<std::string> rest = {
      "",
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
  };
  lines.insert(lines.end(), rest.begin(), rest.end());
  char row[200];
  // The widths add up to 25 + 1 + 7 + 1 + 9 = 43 characters. They are minimums, so a longer text
  // pushes the row out and is cut only at the buffer's 199 characters.
  std::snprintf(row, sizeof row, "%-25s %7s %9s", "Kavrin Unit Converter", e.quantity.c_str(), e.productCost.c_str());
  lines.push_back(row);
  for (const auto& [name, amount] : std::vector<std::pair<std::string, std::string>>{
           {"Shipping", e.shippingCost}, {"Bank Handling", e.bankHandling}, {"", "--------"}, {"Total", e.total}}) {
    // 33 + 1 + 9 is 43 again, which ends these amounts under the product's cost. The row with no
    // name sets the rule of dashes above the total.
    std::snprintf(row, sizeof row, "%-33s %9s", name.c_str(), amount.c_str());
    lines.push_back(row);
  }
  lines.insert(lines.end(), {"", "", "And that's it!  Now just send this, together with the correct cheque or money",
                             "order made out to " + payee.name + ", to the following address:", "", payee.name});
  lines.insert(lines.end(), payee.address.begin(), payee.address.end());
  lines.insert(lines.end(), {"", "NOTE: Cheques and money orders should be made out to " + payee.name + ",",
                             "not Brevane Media."});
  return lines;
}

}  // namespace kuc::ordering
