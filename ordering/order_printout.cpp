// The print step of the Final page: the order form written line by line to the default printer in a
// fixed-pitch font, as one job titled "Brevane Media Registration Form"; a line too wide for the page
// goes on below, a labelled line's value under its column. The address box is trimmed
// just before its lines are written (what the page shows afterwards). An error stops the printing where
// it happened: the job is abandoned (nothing half-printed is left queued), the printer's message is shown
// and the wizard stays on the Final page.
#include <algorithm>

#include "ordering/order_form.h"
#include "ordering/order_wizard.h"
#include "platform/printing/printer.h"
#include "platform/ui/message_box.h"

namespace kuc::ordering {
namespace {

constexpr const char* kJobTitle = "Brevane Media Registration Form";
constexpr const char* kFixedPitchFont = "Courier New";

printing::PrintResult WriteLines(printing::PrinterText& printer, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (printing::PrintResult written = printer.WriteLine(line, ContinuationColumn(line)); !written) return written;
  }
  return printing::Done{};
}

}  // namespace

OrderFormEntries TForm1::OrderEntries() const {
  OrderFormEntries entries;
  entries.shipAddress = Ship_Address.Lines();
  entries.streetAddress = StreetAddress.Lines();
  entries.city = City.Text();
  entries.state = State.Text();
  entries.country = Country.Text();
  entries.zipCode = ZipCode.Text();
  entries.fullName = FullName.Text();
  entries.email = EMail.Text();
  entries.phone = Phone.Text();
  entries.payment = Payment.Text();
  entries.shipping = Shipping.Text();
  entries.shipCost = ShipCostLab.Caption();
  entries.quantity = Q1.Caption();
  entries.productCost = C1.Caption();
  entries.shippingCost = C2.Caption();
  entries.bankHandling = C3.Caption();
  entries.total = Total.Caption();
  entries.payeeCountry = Country_Comb.ItemIndex() == 1 ? Country::Other : Country::UnitedKingdom;
  return entries;
}

void TForm1::PrintOrderForm() {
  printing::PrinterText printer;
  const std::vector<std::string> fonts = printing::PrinterFonts();
  if (std::find(fonts.begin(), fonts.end(), kFixedPitchFont) != fonts.end()) printer.SetFontName(kFixedPitchFont);
  printing::PrintResult printed = printer.Open(kJobTitle);
  if (printed) printed = WriteLines(printer, FormHeadLines());
  if (printed) {
    Ship_Address.SetLines(TrimmedAddress(Ship_Address.Lines()));
    const OrderFormEntries entries = OrderEntries();
    printed = WriteLines(printer, entries.shipAddress);
    if (printed) printed = WriteLines(printer, FormBodyLines(entries, PayeeFor(entries.payeeCountry)));
  }
  if (printed) printed = printer.Close();
  if (!printed) ui::MessageDlg(printed.error(), ui::TMsgDlgType::Error, ui::mbOK, 0);
}

}  // namespace kuc::ordering
