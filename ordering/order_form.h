// The printed order form, line by line: the customer's details, the handling choices, the priced order
// and the payee to whom the cheque or money order is made out. Labelled lines pad their label on the left
// to 18 characters and end it in " : ", so every value starts in column 19:
//
//              City : Leeds
//   Zip/Postal Code : LS1 1AA
//
// The order lines are "%-25s %7s %9s" and "%-33s %9s" as printf pads them (longer texts are not cut), so
// the amounts end in column 43 under "Cost":
//
//   Product Name              Quantity     Cost
//   Kavrin Unit Converter           1    £10.00
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ordering/pricing.h"

namespace kuc::ordering {

struct Payee {
  std::string name;
  std::vector<std::string> address;
};

// Payee A for the first country entry ("United Kingdom"), payee B for the second ("Other").
Payee PayeeFor(Country country);

// What the form repeats, as the wizard's controls hold it when printing starts. Texts are Windows-1252.
struct OrderFormEntries {
  std::vector<std::string> shipAddress;  // the Final page's address box, already trimmed
  std::vector<std::string> streetAddress;
  std::string city, state, country, zipCode;
  std::string fullName, email, phone;
  std::string payment, shipping, shipCost;
  std::string quantity, productCost, shippingCost, bankHandling, total;
  Country payeeCountry = Country::UnitedKingdom;
};

// The address box as printed and kept: empty last lines go while more than one line is left.
// {"1 High St", "Leeds", "", "", ""} -> {"1 High St", "Leeds"}; {""} stays {""}.
std::vector<std::string> TrimmedAddress(std::vector<std::string> lines);

// The six lines before the mailing address.
std::vector<std::string> FormHeadLines();
// The lines after the mailing address, to the end of the payee block.
std::vector<std::string> FormBodyLines(const OrderFormEntries& entries, const Payee& payee);
// Where a printed line too wide for the page goes on: under its value (kValueColumn, from 0) for a
// labelled line, whose first 18 characters are a label ending in " : "; at the left edge for any other.
//   " E-Mail Address : ann.smith...@example.org" -> 18;   "1 High Street" -> 0
inline constexpr std::size_t kValueColumn = 18;
std::size_t ContinuationColumn(std::string_view line);

// The whole form: head, mailing address, body.
std::vector<std::string> OrderFormLines(const OrderFormEntries& entries, const Payee& payee);

}  // namespace kuc::ordering
