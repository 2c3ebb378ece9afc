// The wizard's controls as designed: one table a page of control, bounds and caption, then the lists,
// limits and fonts the pages are designed with, and the tags of the contact labels. The window's client
// area is 509 x 369 (517 x 396 with its frame); the notebook fills the upper 329 pixels. A label designed
// with width 0 takes the width of its caption (it is sized to its text).
#include "ordering/order_wizard.h"
#include "platform/ui/placement.h"

namespace kuc::ordering {
namespace {

// With a label 4 pixels below the top of its 21-pixel field, the text stands centred: 4 + 13 + 4 =
// 21.
constexpr int kRowHeight = 13;

void Fill(ui::TComboBox& list, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) list.Add(entry);
}

// A label laid out with width 0 has to be passed here too, or nothing widens it to its caption.
void SizeToText(std::initializer_list<ui::TLabel*> labels) {
  for (ui::TLabel* label : labels) label->SetAutoSize(true);
}

void WordWrap(std::initializer_list<ui::TLabel*> labels) {
  for (ui::TLabel* label : labels) label->SetWordWrap(true);
}

// Starts from a default font, not the label's own, so SetFont with it replaces whatever else the
// label's font held.
ui::TFont Bold() {
  ui::TFont font;
  font.bold = true;
  return font;
}

}  // namespace

// Has to run first in the constructor: FormCreate selects index 0 in lists filled here, and
// RedBoxExit walks the tagged_ entries made here. BindEvents comes later, so values set here reach
// none of the form's handlers; the first amounts and label colours come from FormCreate.
void TForm1::Design() {
  SetCaption("Brevane Media Ordering Wizard");
  // The 40 pixels below the notebook hold the buttons: 8 above them, 25 of button and 7 below.
  SetClientSize(509, 369);
  // clang-format off
  const ui::Placement window[] = {
      {Notebook1, 0, 0, 509, 329},
      {CancelBut, 8, 337, 75, 25, "&Done"},
      {BackBut, 346, 337, 75, 25, "< &Back"},
      {NextBut, 426, 337, 75, 25, "&Next >"},
  };
  // clang-format on
  ui::Lay(window);
  // Enter presses Next wherever a control leaves the key unused (a multi-line field keeps it for its new
  // lines); a Next or Back that has the focus is the one Enter presses.
  NextBut.SetDefault(true);
  DesignFront();
  DesignProduct();
  DesignContact();
  DesignPayment();
  DesignFinal();
}

void TForm1::DesignFront() {
  // clang-format off
  const ui::Placement front[] = {
      {WelcomeLab, 40, 40, 429, 120,
       "Welcome to the Brevane Media Ordering Wizard.  This program will allow you to fill in your details, "
       "and then print out a form with your information.  You can then mail this to us with a cheque or "
       "money order to the specified value, and that's all we need.  Minimum fuss, and you get the software "
       "you want delivered to your door."},
      {PrinterNoteLab, 40, 284, 429, 30,
       "Note : If you don't have a printer, look for an accompanying text file, 'Register.txt'."},
  };
  // clang-format on
  ui::Lay(front);
  WordWrap({&WelcomeLab, &PrinterNoteLab});
}

// Bounds count from the parent's corner, so the rows start again in each group box: Country_Comb
// at 23 inside CurrencyGroup at 106 stands 129 pixels down the page.
void TForm1::DesignProduct() {
  // clang-format off
  const ui::Placement product[] = {
      {ProductGroup, 16, 12, 477, 84, "Product Selection"},
      {ProductLab, 16, 27, 0, kRowHeight, "Product : "},
      {Product_Comb, 110, 23, 220, 21},
      {QuantityLab, 16, 55, 0, kRowHeight, "Quantity : "},
      {Quantity, 110, 51, 61, 21},
      {CurrencyGroup, 16, 106, 477, 108, "Currency Information"},
      {CountryCombLab, 16, 27, 0, kRowHeight, "Country : "},
      {Country_Comb, 110, 23, 150, 21},
      {CostLab, 16, 55, 0, kRowHeight, "Product Cost : "},
      {Cost1, 110, 55, 70, kRowHeight},
      {Currency_Lab, 188, 55, 0, kRowHeight, "(GB Pounds)"},
      {NonUK, 16, 78, 200, 19, "Use non UK Currency"},
      {CurrencyNoteLab, 16, 226, 477, 56,
       "If you are not a resident of the United Kingdom , and wish to pay in your own native currency, you "
       "must pay an additional sum of money, equivalent to \xA3" "5 (GBP).  This is to compensate for bank "
       "fees associated with currency conversions."},
  };
  // clang-format on
  ui::Lay(product);
  SizeToText({&ProductLab, &QuantityLab, &CountryCombLab, &CostLab, &Currency_Lab});
  WordWrap({&CurrencyNoteLab});
  // Neither Order nor OrderFormEntries carries the choice made here, so a second product would be
  // priced like this one until they are extended.
  Product_Comb.Add("Kavrin Unit Converter");
  // PriceOf clamps to the same two constants, so change those rather than these calls: a value of
  // 1200 is priced as 999 copies.
  Quantity.SetMinValue(kMinQuantity);
  Quantity.SetMaxValue(kMaxQuantity);
  Quantity.SetValue(1);
  // CalculateCosts and OrderEntries take index 1 as Other and any other index as the United
  // Kingdom, so a third entry would get United Kingdom postage until both are changed.
  Fill(Country_Comb, {"United Kingdom", "Other"});
}

// Ties labels to fields in two ways: the focus link, for all eight, and tagged_, without the phone
// number. RedBoxExit needs both, the stored function to see whether a field is empty and the link
// to find the control to mark as required. A new tagged field also needs its OnExit set in
// BindEvents, or its label keeps the old colour until another field is left.
void TForm1::DesignContact() {
  // Each label stands 4 pixels below the top of its field; the fields are 5 pixels apart.
  // clang-format off
  const ui::Placement contact[] = {
      {ContactGroup, 16, 8, 477, 314, "Contact Details"},
      {FullNameLab, 16, 26, 0, kRowHeight, "Full Name : "},
      {FullName, 160, 22, 300, 21},
      {EMailLab, 16, 52, 0, kRowHeight, "E-Mail : "},
      {EMail, 160, 48, 300, 21},
      {StreetAddressLab, 16, 78, 0, kRowHeight, "Street Address : "},
      {StreetAddress, 160, 74, 300, 60},
      {CityLab, 16, 143, 0, kRowHeight, "City : "},
      {City, 160, 139, 300, 21},
      {StateLab, 16, 169, 0, kRowHeight, "Province/State : "},
      {State, 160, 165, 300, 21},
      {CountryLab, 16, 195, 0, kRowHeight, "Country : "},
      {Country, 160, 191, 300, 21},
      {ZipCodeLab, 16, 221, 0, kRowHeight, "Zip/Postal Code : "},
      {ZipCode, 160, 217, 300, 21},
      {PhoneLab, 16, 247, 0, kRowHeight, "Daytime Phone Number : "},
      {Phone, 160, 243, 300, 21},
      {RedLab, 16, 275, 0, kRowHeight, "Fields marked red should be completed if possible."},
  };
  // clang-format on
  ui::Lay(contact);
  SizeToText(
      {&FullNameLab, &EMailLab, &StreetAddressLab, &CityLab, &StateLab, &CountryLab, &ZipCodeLab, &PhoneLab, &RedLab});
  const std::pair<ui::TLabel*, QWidget*> fieldOf[] = {
      {&FullNameLab, &FullName}, {&EMailLab, &EMail}, {&StreetAddressLab, &StreetAddress},
      {&CityLab, &City},         {&StateLab, &State}, {&CountryLab, &Country},
      {&ZipCodeLab, &ZipCode},   {&PhoneLab, &Phone},
  };
  for (const auto& [label, field] : fieldOf) label->SetFocusControl(field);
  StreetAddress.SetScrollBars(ui::TScrollStyle::None);
  // The labels that the field check colours: every contact label but the phone number's.
  tagged_ = {
      {&FullNameLab, [this] { return FullName.Text(); }},
      {&EMailLab, [this] { return EMail.Text(); }},
      {&StreetAddressLab, [this] { return StreetAddress.Text(); }},
      {&CityLab, [this] { return City.Text(); }},
      {&StateLab, [this] { return State.Text(); }},
      {&CountryLab, [this] { return Country.Text(); }},
      {&ZipCodeLab, [this] { return ZipCode.Text(); }},
  };
  // RedLab is not in tagged_, so its colour stays as set here; RedBoxExit only shows it while at
  // least one tagged field is empty.
  RedLab.SetFontColor(ui::clRed);
  RedLab.SetVisible(false);
}

void TForm1::DesignPayment() {
  // clang-format off
  const ui::Placement payment[] = {
      {PaymentGroup, 16, 12, 477, 100, "Payment Details"},
      {PaymentLab, 16, 29, 0, kRowHeight, "Payment Type : "},
      {Payment, 130, 25, 150, 21},
      {PaymentNoteLab, 16, 60, 445, 30,
       "For further information on cheques and money orders refer to the printed form."},
      {ShippingGroup, 16, 124, 477, 92, "Product Shipping"},
      {ShippingLab, 16, 29, 0, kRowHeight, "Shipping Method : "},
      {Shipping, 130, 25, 220, 21},
      {ShipCostCaptionLab, 16, 61, 0, kRowHeight, "Shipping Cost : "},
      {ShipCostLab, 130, 61, 70, kRowHeight},
  };
  // clang-format on
  ui::Lay(payment);
  SizeToText({&PaymentLab, &ShippingLab, &ShipCostCaptionLab});
  WordWrap({&PaymentNoteLab});
  // Only the chosen text is used, in the summary and in OrderEntries; no amount depends on it.
  Fill(Payment, {"Cheque", "Money Order"});
  // CalculateCosts casts the index straight to ShippingMethod, so this order must match the enum:
  // index 1 is EMailDelivery, with a shipping cost of 0.
  Fill(Shipping, {"Standard Post", "E-Mail Delivery", "Standrd Post & E-Mail Delivery"});
}

// CalculateCosts overwrites the caption of Q1 and fills the amounts, while Q2 and Q3 keep their
// "NA". NextButClick fills the address box and Cont_Details each time the Payment page is left
// forwards, so going back and returning replaces an address edited here.
void TForm1::DesignFinal() {
  // clang-format off
  const ui::Placement final[] = {
      {SummaryGroup, 8, 4, 493, 276, "Summary of Product Purchase"},
      {ShipAddressGroup, 8, 18, 234, 124, "Shipping Address"},
      {Ship_Address, 8, 18, 218, 98},
      {OtherGroup, 250, 18, 235, 124, "Other"},
      {Cont_Details, 8, 18, 219, 98},
      {OrderGroup, 8, 148, 477, 120, "Shipping Address"},
      {ProductNameHead, 12, 20, 0, kRowHeight, "Product Name"},
      {QuantityHead, 250, 20, 0, kRowHeight, "Quantity"},
      {CostHead, 400, 20, 0, kRowHeight, "Cost"},
      {ProductRowLab, 12, 38, 0, kRowHeight, "Kavrin Unit Converter"},
      {Q1, 250, 38, 80, kRowHeight, "NA"},
      {C1, 360, 38, 68, kRowHeight},
      {ShippingRowLab, 12, 54, 0, kRowHeight, "Shipping"},
      {Q2, 250, 54, 80, kRowHeight, "NA"},
      {C2, 360, 54, 68, kRowHeight},
      {BankRowLab, 12, 70, 0, kRowHeight, "Bank Handling"},
      {Q3, 250, 70, 80, kRowHeight, "NA"},
      {C3, 360, 70, 68, kRowHeight},
      {TotalRowLab, 12, 94, 0, kRowHeight, "Total:"},
      {Total, 360, 94, 68, kRowHeight},
      {FinalNoteLab, 8, 286, 493, 36,
       "Here you can change the shipping address above if necessary, or click the 'Back' button to edit other "
       "details.  When all details are correct, click 'Print' to send information to you printer."},
  };
  // clang-format on
  ui::Lay(final);
  SizeToText({&ProductNameHead, &QuantityHead, &CostHead, &ProductRowLab, &ShippingRowLab, &BankRowLab, &TotalRowLab});
  WordWrap({&FinalNoteLab});
  // NextButClick puts four more lines after the street lines, for city, state, country and postal
  // code, so the address can outgrow the box.
  Ship_Address.SetScrollBars(ui::TScrollStyle::Vertical);
  // Cont_DetailsDrawItem draws one line of text a row. With name, e-mail and phone all given there
  // are ten rows, 130 pixels in a list 98 high.
  Cont_Details.SetItemHeight(13);
  for (ui::TLabel* head : {&ProductNameHead, &QuantityHead, &CostHead}) head->SetFont(Bold());
}

}  // namespace kuc::ordering
