#include "ordering/order_wizard.h"

#include <algorithm>

#include "ordering/screen_reader_names.h"
#include "platform/ui/accessible.h"
#include "platform/ui/application.h"

namespace kuc::ordering {

TForm1::TForm1() : ui::TForm(false) {
  Design();
  BindEvents();
  NameForScreenReaders(*this);
  CentreOnScreen();
  // Each page change, the first one in FormCreate too, gives the keyboard to the new page's first control
  // (or to Next on a page without one), as the notebook comes first in the window's tab order (its
  // controls, then Done, Back and Next); never to Done, which a space would press.
  Notebook1.SetFocusNewPage(true);
  FormCreate();
}

void TForm1::BindEvents() {
  Quantity.OnChange = [this] { QuantityChange(); };
  Shipping.OnChange = [this] { QuantityChange(); };
  NonUK.OnClick = [this] { NonUKClick(); };
  Country_Comb.OnChange = [this] { Country_CombChange(); };
  for (auto* field : {&FullName, &EMail, &City, &State, &Country, &ZipCode}) field->OnExit = [this] { RedBoxExit(); };
  StreetAddress.OnExit = [this] { RedBoxExit(); };
  NextBut.OnClick = [this] { NextButClick(); };
  BackBut.OnClick = [this] { BackButClick(); };
  CancelBut.OnClick = [this] { CancelButClick(); };
  Cont_Details.OnDrawItem = [this](ui::TCanvas& canvas, int index, const QRect& rect, bool selected) {
    Cont_DetailsDrawItem(canvas, index, rect, selected);
  };
}

void TForm1::FormCreate() {
  Product_Comb.SetItemIndex(0);
  Country_Comb.SetItemIndex(0);
  Payment.SetItemIndex(0);
  Shipping.SetItemIndex(0);
  Quantity.SetValue(1);
  Notebook1.SetPageIndex(kProductPage);
  // Called outright, so that the amounts and label colours are right at the start whether or not
  // setting the values above raises a change event.
  CalculateCosts();
  RedBoxExit();
}

void TForm1::QuantityChange() { CalculateCosts(); }

void TForm1::NonUKClick() { CalculateCosts(); }

void TForm1::CalculateCosts() {
  Order order;
  order.quantity = Quantity.Value();
  // An index other than 1, also that of an empty selection, is priced as the United Kingdom.
  order.country = Country_Comb.ItemIndex() == 1 ? Country::Other : Country::UnitedKingdom;
  // The list index becomes the enum value, so 1 is EMailDelivery; an index below 0 is raised to 0,
  // StandardPost.
  order.shipping = static_cast<ShippingMethod>(std::max(Shipping.ItemIndex(), 0));
  order.nonUkCurrency = NonUK.Checked();
  const Prices prices = PriceOf(order);
  Cost1.SetCaption(PoundsText(prices.product));
  C1.SetCaption(PoundsText(prices.product));
  ShipCostLab.SetCaption(PoundsText(prices.shipping));
  C2.SetCaption(PoundsText(prices.shipping));
  C3.SetCaption(PoundsText(prices.bankHandling));
  Total.SetCaption(PoundsText(prices.total));
  Q1.SetCaption(Quantity.Text());
}

void TForm1::Country_CombChange() {
  // A country already typed in the address is kept; only an empty field takes the list's text.
  if (Country.Text().empty()) Country.SetText(Country_Comb.Text());
  CalculateCosts();
}

void TForm1::RedBoxExit() {
  bool anyRed = false;
  for (const TaggedLabel& tagged : tagged_) {
    const bool empty = tagged.fieldText().empty();
    tagged.label->SetFontColor(empty ? ui::clRed : ui::clBlack);
    // Said, not only shown in red: a screen reader reads the field as required while it is empty.
    if (QWidget* field = tagged.label->FocusControl()) ui::SetRequired(*field, empty);
    anyRed = anyRed || empty;
  }
  RedLab.SetVisible(anyRed);
}

void TForm1::NextButClick() {
  const int page = Notebook1.PageIndex();
  if (page == kPaymentPage) {
    // Rebuilt each time Next leaves the payment page, so an address edited on the final page gives
    // way to the contact fields after Back and Next.
    std::vector<std::string> address = StreetAddress.Lines();
    for (const ui::TEdit* field : {&City, &State, &Country, &ZipCode}) address.push_back(field->Text());
    Ship_Address.SetLines(address);
    NextBut.SetCaption("&Print");
    Cont_Details.Clear();
    AddDetail("Full Name", FullName.Text());
    AddDetail("E-Mail Address", EMail.Text());
    AddDetail("Daytime Phone Number", Phone.Text());
    Cont_Details.Add("~Payment Type");
    Cont_Details.Add(Payment.Text());
    Cont_Details.Add("~Shipping");
    Cont_Details.Add(Shipping.Text());
  }
  // page is still the page Next was pressed on, so arriving at the final page does not print at
  // once.
  if (page == kFinalPage) PrintOrderForm();
  if (page < kFinalPage) Notebook1.SetPageIndex(page + 1);
  // Back goes back from every page after the Front page, also after a visit to the Front page, so that a
  // typo seen on the Final page is mended rather than the order lost.
  BackBut.SetEnabled(Notebook1.PageIndex() != kFrontPage);
}

void TForm1::AddDetail(const std::string& heading, const std::string& text) {
  // An empty field adds neither row, so no heading stands without its text.
  if (text.empty()) return;
  Cont_Details.Add("~" + heading);
  Cont_Details.Add(text);
}

void TForm1::BackButClick() {
  if (Notebook1.PageIndex() > kFrontPage) Notebook1.SetPageIndex(Notebook1.PageIndex() - 1);
  // Back can only land before the final page, where the button no longer prints.
  NextBut.SetCaption("&Next >");
  BackBut.SetEnabled(Notebook1.PageIndex() != kFrontPage);
}

void TForm1::CancelButClick() { Close(); }

void TForm1::Cont_DetailsDrawItem(ui::TCanvas& canvas, int index, const QRect& rect, bool /*selected*/) {
  canvas.FillRect(rect, canvas.BrushColor());
  const std::string& row = Cont_Details.Item(index);
  // Read before the font is set and put back after it, so the row keeps the colour the canvas came
  // with.
  const ui::TColor textColour = canvas.TextColor();
  ui::TFont font = Cont_Details.Font();
  const bool heading = !row.empty() && row[0] == '~';
  font.bold = heading;
  canvas.SetFont(font);
  canvas.SetTextColor(textColour);
  canvas.SetBrushClear(true);
  if (heading) {
    canvas.TextRect(rect, rect.left() + 2, rect.top(), row.substr(1));
  } else {
    canvas.TextRect(rect, rect.left() + 22, rect.top(), row);
  }
}

}  // namespace kuc::ordering
