#include "ordering/screen_reader_names.h"

#include <QLineEdit>

#include "ordering/order_wizard.h"
#include "platform/ui/accessible.h"

namespace kuc::ordering {

void NameForScreenReaders(TForm1& form) {
  ui::NameByLabel(form.Product_Comb, form.ProductLab);
  if (QLineEdit* field = form.Product_Comb.lineEdit()) ui::NameByLabel(*field, form.ProductLab);
  ui::NameByLabel(form.Quantity, form.QuantityLab);
  ui::NameByLabel(form.Country_Comb, form.CountryCombLab);
  ui::NameByLabel(form.FullName, form.FullNameLab);
  ui::NameByLabel(form.EMail, form.EMailLab);
  ui::NameByLabel(form.StreetAddress, form.StreetAddressLab);
  ui::NameByLabel(form.City, form.CityLab);
  ui::NameByLabel(form.State, form.StateLab);
  ui::NameByLabel(form.Country, form.CountryLab);
  ui::NameByLabel(form.ZipCode, form.ZipCodeLab);
  ui::NameByLabel(form.Phone, form.PhoneLab);
  ui::NameByLabel(form.Payment, form.PaymentLab);
  ui::NameByLabel(form.Shipping, form.ShippingLab);
  ui::SetAccessibleName(form.Ship_Address, "Shipping Address");
  ui::SetAccessibleName(form.Cont_Details, "Other");
  ui::ReadHeadingsWithoutMark(form.Cont_Details);
  // The Final page's groups, each by its own caption (not by the caption of the group round them), and the
  // order's table, captioned as the address is, by what it holds.
  ui::SetAccessibleName(form.ShipAddressGroup, "Shipping Address");
  ui::SetAccessibleName(form.OtherGroup, "Other");
  ui::SetAccessibleName(form.OrderGroup, "Order");
  ui::SetAccessibleName(form.Notebook1, "Pages");
  ui::SetAccessibleName(*form.Front, "Front");
  ui::SetAccessibleName(*form.Product, "Product");
  ui::SetAccessibleName(*form.ContactDetails, "Contact Details");
  ui::SetAccessibleName(*form.PaymentPage, "Payment");
  ui::SetAccessibleName(*form.Final, "Final");
}

}  // namespace kuc::ordering
