// The wizard's controls as designed: places, captions, lists and the tags of the contact labels. The
// window's client area is 509 x 369 (517 x 396 with its frame); the notebook fills the upper 329 pixels.
#include "order_wizard.h"

namespace kuc::ordering {
namespace {

constexpr int kRowHeight = 13;

template <class Control>
void Place(Control& control, int left, int top, int width, int height) {
  control.SetBounds(left, top, width, height);
}

void PlaceLabel(ui::TLabel& label, const std::string& caption, int left, int top, int width = 0) {
  label.SetCaption(caption);
  if (width == 0) {
    label.SetAutoSize(true);
    label.move(left, top);
  } else {
    label.SetBounds(left, top, width, kRowHeight);
  }
}

void PlaceText(ui::TLabel& label, const std::string& caption, int left, int top, int width, int height) {
  label.SetCaption(caption);
  label.SetWordWrap(true);
  label.SetBounds(left, top, width, height);
}

void Fill(ui::TComboBox& list, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) list.Add(entry);
}

ui::TFont Bold() {
  ui::TFont font;
  font.bold = true;
  return font;
}

}  // namespace

void TForm1::Design() {
  SetCaption("Brevane Media Ordering Wizard");
  SetClientSize(509, 369);
  Place(Notebook1, 0, 0, 509, 329);
  CancelBut.SetCaption("&Done");
  Place(CancelBut, 8, 337, 75, 25);
  BackBut.SetCaption("< &Back");
  Place(BackBut, 346, 337, 75, 25);
  NextBut.SetCaption("&Next >");
  // Enter presses Next wherever a control leaves the key unused (a multi-line field keeps it for its new
  // lines); a Next or Back that has the focus is the one Enter presses.
  NextBut.SetDefault(true);
  Place(NextBut, 426, 337, 75, 25);
  DesignFront();
  DesignProduct();
  DesignContact();
  DesignPayment();
  DesignFinal();
}

void TForm1::DesignFront() {
  PlaceText(WelcomeLab,
            "Welcome to the Brevane Media Ordering Wizard.  This program will allow you to fill in your details, "
            "and then print out a form with your information.  You can then mail this to us with a cheque or "
            "money order to the specified value, and that's all we need.  Minimum fuss, and you get the software "
            "you want delivered to your door.",
            40, 40, 429, 120);
  PlaceText(PrinterNoteLab, "Note : If you don't have a printer, look for an accompanying text file, 'Register.txt'.",
            40, 284, 429, 30);
}

void TForm1::DesignProduct() {
  ProductGroup.SetCaption("Product Selection");
  Place(ProductGroup, 16, 12, 477, 84);
  PlaceLabel(ProductLab, "Product : ", 16, 27);
  Place(Product_Comb, 110, 23, 220, 21);
  Product_Comb.Add("Kavrin Unit Converter");
  PlaceLabel(QuantityLab, "Quantity : ", 16, 55);
  Place(Quantity, 110, 51, 61, 21);
  Quantity.SetMinValue(kMinQuantity);
  Quantity.SetMaxValue(kMaxQuantity);
  Quantity.SetValue(1);

  CurrencyGroup.SetCaption("Currency Information");
  Place(CurrencyGroup, 16, 106, 477, 108);
  PlaceLabel(CountryCombLab, "Country : ", 16, 27);
  Place(Country_Comb, 110, 23, 150, 21);
  Fill(Country_Comb, {"United Kingdom", "Other"});
  PlaceLabel(CostLab, "Product Cost : ", 16, 55);
  Place(Cost1, 110, 55, 70, kRowHeight);
  PlaceLabel(Currency_Lab, "(GB Pounds)", 188, 55);
  NonUK.SetCaption("Use non UK Currency");
  Place(NonUK, 16, 78, 200, 19);

  PlaceText(CurrencyNoteLab,
            "If you are not a resident of the United Kingdom , and wish to pay in your own native currency, you "
            "must pay an additional sum of money, equivalent to \xA3" "5 (GBP).  This is to compensate for bank "
            "fees associated with currency conversions.",
            16, 226, 477, 56);
}

void TForm1::DesignContact() {
  ContactGroup.SetCaption("Contact Details");
  Place(ContactGroup, 16, 8, 477, 314);
  struct Row {
    ui::TLabel& label;
    const char* caption;
    QWidget& field;
    int height;
  };
  const Row rows[] = {
      {FullNameLab, "Full Name : ", FullName, 21},         {EMailLab, "E-Mail : ", EMail, 21},
      {StreetAddressLab, "Street Address : ", StreetAddress, 60}, {CityLab, "City : ", City, 21},
      {StateLab, "Province/State : ", State, 21},           {CountryLab, "Country : ", Country, 21},
      {ZipCodeLab, "Zip/Postal Code : ", ZipCode, 21},      {PhoneLab, "Daytime Phone Number : ", Phone, 21},
  };
  int top = 22;
  for (const Row& row : rows) {
    PlaceLabel(row.label, row.caption, 16, top + 4);
    row.label.SetFocusControl(&row.field);
    row.field.setGeometry(160, top, 300, row.height);
    top += row.height + 5;
  }
  StreetAddress.SetScrollBars(ui::TScrollStyle::None);
  // The labels that the field check colours: every contact label but the phone number's.
  tagged_ = {
      {&FullNameLab, [this] { return FullName.Text(); }},       {&EMailLab, [this] { return EMail.Text(); }},
      {&StreetAddressLab, [this] { return StreetAddress.Text(); }}, {&CityLab, [this] { return City.Text(); }},
      {&StateLab, [this] { return State.Text(); }},             {&CountryLab, [this] { return Country.Text(); }},
      {&ZipCodeLab, [this] { return ZipCode.Text(); }},
  };
  PlaceLabel(RedLab, "Fields marked red should be completed if possible.", 16, top + 6);
  RedLab.SetFontColor(ui::clRed);
  RedLab.SetVisible(false);
}

void TForm1::DesignPayment() {
  PaymentGroup.SetCaption("Payment Details");
  Place(PaymentGroup, 16, 12, 477, 100);
  PlaceLabel(PaymentLab, "Payment Type : ", 16, 29);
  Place(Payment, 130, 25, 150, 21);
  Fill(Payment, {"Cheque", "Money Order"});
  PlaceText(PaymentNoteLab, "For further information on cheques and money orders refer to the printed form.", 16, 60,
            445, 30);

  ShippingGroup.SetCaption("Product Shipping");
  Place(ShippingGroup, 16, 124, 477, 92);
  PlaceLabel(ShippingLab, "Shipping Method : ", 16, 29);
  Place(Shipping, 130, 25, 220, 21);
  Fill(Shipping, {"Standard Post", "E-Mail Delivery", "Standrd Post & E-Mail Delivery"});
  PlaceLabel(ShipCostCaptionLab, "Shipping Cost : ", 16, 61);
  Place(ShipCostLab, 130, 61, 70, kRowHeight);
}

void TForm1::DesignFinal() {
  SummaryGroup.SetCaption("Summary of Product Purchase");
  Place(SummaryGroup, 8, 4, 493, 276);
  ShipAddressGroup.SetCaption("Shipping Address");
  Place(ShipAddressGroup, 8, 18, 234, 124);
  Place(Ship_Address, 8, 18, 218, 98);
  Ship_Address.SetScrollBars(ui::TScrollStyle::Vertical);
  OtherGroup.SetCaption("Other");
  Place(OtherGroup, 250, 18, 235, 124);
  Place(Cont_Details, 8, 18, 219, 98);
  Cont_Details.SetItemHeight(13);

  OrderGroup.SetCaption("Shipping Address");
  Place(OrderGroup, 8, 148, 477, 120);
  PlaceLabel(ProductNameHead, "Product Name", 12, 20);
  PlaceLabel(QuantityHead, "Quantity", 250, 20);
  PlaceLabel(CostHead, "Cost", 400, 20);
  for (ui::TLabel* head : {&ProductNameHead, &QuantityHead, &CostHead}) head->SetFont(Bold());
  struct Row {
    ui::TLabel& name;
    const char* caption;
    ui::TLabel* quantity;
    TAmountLabel& cost;
    int top;
  };
  const Row rows[] = {
      {ProductRowLab, "Kavrin Unit Converter", &Q1, C1, 38},
      {ShippingRowLab, "Shipping", &Q2, C2, 54},
      {BankRowLab, "Bank Handling", &Q3, C3, 70},
      {TotalRowLab, "Total:", nullptr, Total, 94},
  };
  for (const Row& row : rows) {
    PlaceLabel(row.name, row.caption, 12, row.top);
    if (row.quantity) PlaceLabel(*row.quantity, "NA", 250, row.top, 80);
    Place(row.cost, 360, row.top, 68, kRowHeight);
  }

  PlaceText(FinalNoteLab,
            "Here you can change the shipping address above if necessary, or click the 'Back' button to edit other "
            "details.  When all details are correct, click 'Print' to send information to you printer.",
            8, 286, 493, 36);
}

}  // namespace kuc::ordering
