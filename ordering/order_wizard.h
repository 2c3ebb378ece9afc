// TForm1: the ordering wizard "Brevane Media Ordering Wizard", five pages in a notebook over the buttons
// "&Done", "< &Back" and "&Next >". The customer chooses a quantity, a country and a currency option
// (page 1), gives contact details (2), a payment type and a shipping method (3), checks the summary and
// prints the order form (4, "Final"); page 0 ("Front") welcomes and is reached with Back. Every amount on
// the pages is worked out again whenever one of its inputs changes, so they always agree.
#pragma once

#include <QKeyEvent>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

#include "ordering/amount_label.h"
#include "ordering/order_form.h"
#include "ordering/pricing.h"
#include "platform/ui/buttons.h"
#include "platform/ui/canvas.h"
#include "platform/ui/containers.h"
#include "platform/ui/edit.h"
#include "platform/ui/editable_combo_box.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/multi_line_edit.h"
#include "platform/ui/owner_draw_list.h"
#include "platform/ui/spin_edit.h"

namespace kuc::ordering {

// The notebook's pages, by index.
enum WizardPage : int { kFrontPage = 0, kProductPage = 1, kContactPage = 2, kPaymentPage = 3, kFinalPage = 4 };

class TForm1 : public ui::TForm {
 public:
  TForm1();

  ui::TNotebook Notebook1{this};  // the wizard's pages, one shown at a time
  QWidget* Front = Notebook1.AddPage();
  QWidget* Product = Notebook1.AddPage();
  QWidget* ContactDetails = Notebook1.AddPage();
  QWidget* PaymentPage = Notebook1.AddPage();
  QWidget* Final = Notebook1.AddPage();
  ui::TButton CancelBut{this};
  ui::TButton BackBut{this};
  ui::TButton NextBut{this};

  // "Front"
  ui::TLabel WelcomeLab{Front};
  ui::TLabel PrinterNoteLab{Front};

  // "Product"
  ui::TGroupBox ProductGroup{Product};
  ui::TLabel ProductLab{&ProductGroup};
  ui::TEditableComboBox Product_Comb{&ProductGroup};
  ui::TLabel QuantityLab{&ProductGroup};
  ui::TSpinEdit Quantity{&ProductGroup};
  ui::TGroupBox CurrencyGroup{Product};
  ui::TLabel CountryCombLab{&CurrencyGroup};
  ui::TComboBox Country_Comb{&CurrencyGroup};
  ui::TLabel CostLab{&CurrencyGroup};
  TAmountLabel Cost1{&CurrencyGroup};  // the product's cost for the quantity chosen
  ui::TLabel Currency_Lab{&CurrencyGroup};
  ui::TCheckBox NonUK{&CurrencyGroup};
  ui::TLabel CurrencyNoteLab{Product};

  // "Contact Details"
  ui::TGroupBox ContactGroup{ContactDetails};
  ui::TLabel FullNameLab{&ContactGroup};
  ui::TEdit FullName{&ContactGroup};
  ui::TLabel EMailLab{&ContactGroup};
  ui::TEdit EMail{&ContactGroup};
  ui::TLabel StreetAddressLab{&ContactGroup};
  ui::TMultiLineEdit StreetAddress{&ContactGroup};
  ui::TLabel CityLab{&ContactGroup};
  ui::TEdit City{&ContactGroup};
  ui::TLabel StateLab{&ContactGroup};
  ui::TEdit State{&ContactGroup};
  ui::TLabel CountryLab{&ContactGroup};
  ui::TEdit Country{&ContactGroup};
  ui::TLabel ZipCodeLab{&ContactGroup};
  ui::TEdit ZipCode{&ContactGroup};
  ui::TLabel PhoneLab{&ContactGroup};
  ui::TEdit Phone{&ContactGroup};
  ui::TLabel RedLab{&ContactGroup};

  // "Payment"
  ui::TGroupBox PaymentGroup{PaymentPage};
  ui::TLabel PaymentLab{&PaymentGroup};
  ui::TComboBox Payment{&PaymentGroup};
  ui::TLabel PaymentNoteLab{&PaymentGroup};
  ui::TGroupBox ShippingGroup{PaymentPage};
  ui::TLabel ShippingLab{&ShippingGroup};
  ui::TComboBox Shipping{&ShippingGroup};
  ui::TLabel ShipCostCaptionLab{&ShippingGroup};
  TAmountLabel ShipCostLab{&ShippingGroup};

  // "Final"
  ui::TGroupBox SummaryGroup{Final};
  ui::TGroupBox ShipAddressGroup{&SummaryGroup};
  ui::TMultiLineEdit Ship_Address{&ShipAddressGroup};
  ui::TGroupBox OtherGroup{&SummaryGroup};
  ui::TOwnerDrawListBox Cont_Details{&OtherGroup};
  ui::TGroupBox OrderGroup{&SummaryGroup};
  ui::TLabel ProductNameHead{&OrderGroup};
  ui::TLabel QuantityHead{&OrderGroup};
  ui::TLabel CostHead{&OrderGroup};
  ui::TLabel ProductRowLab{&OrderGroup};
  ui::TLabel Q1{&OrderGroup};    // the product row's quantity
  TAmountLabel C1{&OrderGroup};  // the product row's cost
  ui::TLabel ShippingRowLab{&OrderGroup};
  ui::TLabel Q2{&OrderGroup};    // the shipping row's quantity ("NA")
  TAmountLabel C2{&OrderGroup};  // the shipping row's cost
  ui::TLabel BankRowLab{&OrderGroup};
  ui::TLabel Q3{&OrderGroup};    // the bank handling row's quantity ("NA")
  TAmountLabel C3{&OrderGroup};  // the bank handling row's cost
  ui::TLabel TotalRowLab{&OrderGroup};
  TAmountLabel Total{&OrderGroup};
  ui::TLabel FinalNoteLab{Final};

  void FormCreate();
  void QuantityChange();
  void NonUKClick();
  void Country_CombChange();
  void RedBoxExit();
  void NextButClick();
  void BackButClick();
  void CancelButClick();
  void Cont_DetailsDrawItem(ui::TCanvas& canvas, int index, const QRect& rect, bool selected);

  void CalculateCosts();
  // The print step of the Final page: the order form to the default printer.
  void PrintOrderForm();
  // What the order form repeats, from the controls as they are.
  OrderFormEntries OrderEntries() const;
  void AddDetail(const std::string& heading, const std::string& text);

  // The contact labels that carry the tag 1, each with the text of the field it points at.
  struct TaggedLabel {
    ui::TLabel* label;
    std::function<std::string()> fieldText;
  };
  const std::vector<TaggedLabel>& TaggedLabels() const { return tagged_; }
  bool LabelIsRed(const ui::TLabel& label) const { return label.Font().color == ui::clRed; }

 private:
  void Design();
  void DesignFront();
  void DesignProduct();
  void DesignContact();
  void DesignPayment();
  void DesignFinal();
  void BindEvents();

  std::vector<TaggedLabel> tagged_;
};

}  // namespace kuc::ordering
