// The ordering wizard offscreen: its pages, the prices on every page, the field check, the country fill,
// the Final page built from the entries, and the buttons' captions and Back's enabling.
#include "ordering/order_wizard.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include "platform/ui/message_box.h"
#include "tests/support/accessibility_events.h"
#include "tests/support/render.h"

namespace kuc::ordering {
namespace {

void Leave(QWidget& field) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&field, &out);
}

void Choose(ui::TComboBox& list, int index) {
  list.SetItemIndex(index);
  if (list.OnChange) list.OnChange();
}

class Wizard : public ::testing::Test {
 protected:
  std::vector<std::string> Amounts() const {
    return {wizard_.Cost1.Caption(), wizard_.ShipCostLab.Caption(), wizard_.C1.Caption(),
            wizard_.C2.Caption(),    wizard_.C3.Caption(),          wizard_.Total.Caption()};
  }
  std::vector<std::string> ListRows() const {
    std::vector<std::string> rows;
    for (int i = 0; i < wizard_.Cont_Details.Count(); ++i) rows.push_back(wizard_.Cont_Details.Item(i));
    return rows;
  }
  void ToFinalPage() {
    while (wizard_.Notebook1.PageIndex() != kFinalPage) wizard_.NextButClick();
  }

  ui::MessageBoxRecorder boxes_;
  TForm1 wizard_;
};

TEST_F(Wizard, OpensOnTheProductPageWithTheStartAmountsAndEveryTaggedLabelRed) {
  EXPECT_EQ(wizard_.windowTitle().toStdString(), "Brevane Media Ordering Wizard");
  EXPECT_EQ(wizard_.width(), 509);
  EXPECT_EQ(wizard_.Notebook1.PageIndex(), kProductPage);
  EXPECT_TRUE(wizard_.BackBut.isEnabled());
  EXPECT_EQ(wizard_.NextBut.text().toStdString(), "&Next >");
  EXPECT_EQ(wizard_.Quantity.Text(), "1");
  EXPECT_EQ(wizard_.Country_Comb.Text(), "United Kingdom");
  EXPECT_EQ(wizard_.Payment.Text(), "Cheque");
  EXPECT_EQ(wizard_.Shipping.Text(), "Standard Post");
  EXPECT_EQ(wizard_.Product_Comb.Text(), "Kavrin Unit Converter");
  EXPECT_TRUE(wizard_.Product_Comb.isEditable());
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"\xA3"
                                                 "10.00",
                                                 "\xA3"
                                                 "0.50",
                                                 "\xA3"
                                                 "10.00",
                                                 "\xA3"
                                                 "0.50",
                                                 "\xA3"
                                                 "0.00",
                                                 "\xA3"
                                                 "10.50"}));
  EXPECT_EQ(wizard_.Q1.Caption(), "1");
  ASSERT_EQ(wizard_.TaggedLabels().size(), 7u);
  for (const auto& tagged : wizard_.TaggedLabels())
    EXPECT_TRUE(wizard_.LabelIsRed(*tagged.label)) << tagged.label->Caption();
  EXPECT_FALSE(wizard_.LabelIsRed(wizard_.PhoneLab));
  EXPECT_TRUE(wizard_.RedLab.isVisibleTo(&wizard_.ContactGroup));
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(Wizard, EveryChangeOfAnInputPricesAgainOnEveryPage) {
  QTest::keyClick(&wizard_.Quantity, Qt::Key_Backspace);
  QTest::keyClicks(&wizard_.Quantity, "3");
  Choose(wizard_.Country_Comb, 1);
  wizard_.NonUK.SetChecked(true);
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"\xA3"
                                                 "30.00",
                                                 "\xA3"
                                                 "2.00",
                                                 "\xA3"
                                                 "30.00",
                                                 "\xA3"
                                                 "2.00",
                                                 "\xA3"
                                                 "5.00",
                                                 "\xA3"
                                                 "37.00"}));
  Choose(wizard_.Shipping, 1);  // e-mail delivery
  EXPECT_EQ(wizard_.ShipCostLab.Caption(),
            "\xA3"
            "0.00");
  EXPECT_EQ(wizard_.Total.Caption(),
            "\xA3"
            "35.00");
  Choose(wizard_.Shipping, 2);  // post and e-mail, priced as post
  EXPECT_EQ(wizard_.C2.Caption(),
            "\xA3"
            "2.00");
  wizard_.NonUK.SetChecked(false);
  EXPECT_EQ(wizard_.C3.Caption(),
            "\xA3"
            "0.00");
  EXPECT_EQ(wizard_.Total.Caption(),
            "\xA3"
            "32.00");
  Choose(wizard_.Country_Comb, 0);
  wizard_.NonUK.SetChecked(true);
  EXPECT_EQ(wizard_.C3.Caption(),
            "\xA3"
            "5.00");
  EXPECT_EQ(wizard_.Total.Caption(),
            "\xA3"
            "35.50");
}

TEST_F(Wizard, TheQuantityFieldAsTypedAndAsLeft) {
  wizard_.Quantity.SetText("");
  EXPECT_EQ(wizard_.Cost1.Caption(),
            "\xA3"
            "10.00");
  EXPECT_EQ(wizard_.Q1.Caption(), "");
  // Beyond the limits and beyond 32 bits of pence, before the field is left.
  QTest::keyClicks(&wizard_.Quantity, "3000000");
  EXPECT_EQ(wizard_.Q1.Caption(), "3000000");
  EXPECT_EQ(wizard_.Cost1.Caption(),
            "\xA3"
            "9990.00");
  EXPECT_EQ(wizard_.Total.Caption(),
            "\xA3"
            "9990.50");
  Leave(wizard_.Quantity);
  EXPECT_EQ(wizard_.Quantity.Text(), "999");
  EXPECT_EQ(wizard_.Q1.Caption(), "999");
  // Letters are not typed; signs are, and a negative number is priced as the lower limit.
  wizard_.Quantity.SetText("");
  QTest::keyClicks(&wizard_.Quantity, "-4x");
  EXPECT_EQ(wizard_.Quantity.Text(), "-4");
  EXPECT_EQ(wizard_.Cost1.Caption(),
            "\xA3"
            "10.00");
  Leave(wizard_.Quantity);
  EXPECT_EQ(wizard_.Quantity.Text(), "1");
  // The arrows step within the limits.
  wizard_.Quantity.UpButton().click();
  EXPECT_EQ(wizard_.Quantity.Text(), "2");
  EXPECT_EQ(wizard_.C1.Caption(),
            "\xA3"
            "20.00");
  wizard_.Quantity.DownButton().click();
  wizard_.Quantity.DownButton().click();
  EXPECT_EQ(wizard_.Quantity.Text(), "1");
}

TEST_F(Wizard, TheFieldCheckCountsASingleSpaceAsFilled) {
  std::vector<ui::TEdit*> lines = {&wizard_.FullName, &wizard_.EMail,   &wizard_.City,
                                   &wizard_.State,    &wizard_.Country, &wizard_.ZipCode};
  for (ui::TEdit* field : lines) {
    field->SetText(" ");
    Leave(*field);
  }
  EXPECT_TRUE(wizard_.RedLab.isVisibleTo(&wizard_.ContactGroup));
  EXPECT_TRUE(wizard_.LabelIsRed(wizard_.StreetAddressLab));
  EXPECT_FALSE(wizard_.LabelIsRed(wizard_.CityLab));
  wizard_.StreetAddress.SetText("1 High Street\n");
  Leave(wizard_.StreetAddress);
  for (const auto& tagged : wizard_.TaggedLabels())
    EXPECT_FALSE(wizard_.LabelIsRed(*tagged.label)) << tagged.label->Caption();
  EXPECT_FALSE(wizard_.RedLab.isVisibleTo(&wizard_.ContactGroup));
  // Emptying one again marks it on leaving it; the phone number is never checked.
  wizard_.City.SetText("");
  EXPECT_FALSE(wizard_.LabelIsRed(wizard_.CityLab));
  Leave(wizard_.City);
  EXPECT_TRUE(wizard_.LabelIsRed(wizard_.CityLab));
  EXPECT_TRUE(wizard_.RedLab.isVisibleTo(&wizard_.ContactGroup));
}

// A field marked red is said to be required, not only shown in red: its description says so until it is
// filled, and the change is announced.
TEST_F(Wizard, TheFieldsMarkedRedAreReadAsRequiredUntilFilled) {
  const auto description = [](QWidget& field) {
    return QAccessible::queryAccessibleInterface(&field)->text(QAccessible::Description).toStdString();
  };
  for (const auto& tagged : wizard_.TaggedLabels()) {
    ASSERT_NE(tagged.label->FocusControl(), nullptr) << tagged.label->Caption();
    EXPECT_EQ(description(*tagged.label->FocusControl()), "required") << tagged.label->Caption();
  }
  EXPECT_EQ(description(wizard_.Phone), "");
  test::AccessibilityEvents events;
  wizard_.City.SetText("Leeds");
  Leave(wizard_.City);
  EXPECT_EQ(description(wizard_.City), "");
  EXPECT_EQ(events.Of(&wizard_.City, QAccessible::DescriptionChanged).size(), 1u);
  wizard_.StreetAddress.SetText("1 High Street");
  Leave(wizard_.StreetAddress);
  EXPECT_EQ(description(wizard_.StreetAddress), "");
  wizard_.City.SetText("");
  Leave(wizard_.City);
  EXPECT_EQ(description(wizard_.City), "required");
  EXPECT_EQ(events.Of(&wizard_.City, QAccessible::DescriptionChanged).size(), 2u);
}

TEST_F(Wizard, ChoosingACountryFillsAnEmptyContactCountryOnly) {
  Choose(wizard_.Country_Comb, 1);
  EXPECT_EQ(wizard_.Country.Text(), "Other");
  Choose(wizard_.Country_Comb, 0);
  EXPECT_EQ(wizard_.Country.Text(), "Other");
  wizard_.Country.SetText("");
  Choose(wizard_.Country_Comb, 0);
  EXPECT_EQ(wizard_.Country.Text(), "United Kingdom");
  wizard_.Country.SetText("France");
  Choose(wizard_.Country_Comb, 1);
  EXPECT_EQ(wizard_.Country.Text(), "France");
  EXPECT_EQ(wizard_.C2.Caption(),
            "\xA3"
            "2.00");
}

TEST_F(Wizard, TheFinalPageIsBuiltFromTheEntriesEachTimeItIsReached) {
  wizard_.FullName.SetText("Ann Smith");
  wizard_.EMail.SetText("ann@example.org");
  wizard_.StreetAddress.SetText("1 High Street\nFlat 2");
  wizard_.City.SetText("Leeds");
  wizard_.ZipCode.SetText("LS1 1AA");
  Choose(wizard_.Payment, 1);
  Choose(wizard_.Shipping, 2);
  wizard_.NextButClick();
  wizard_.NextButClick();
  EXPECT_EQ(wizard_.NextBut.text().toStdString(), "&Next >");
  wizard_.NextButClick();
  EXPECT_EQ(wizard_.Notebook1.PageIndex(), kFinalPage);
  EXPECT_EQ(wizard_.NextBut.text().toStdString(), "&Print");
  EXPECT_EQ(wizard_.Ship_Address.Lines(),
            (std::vector<std::string>{"1 High Street", "Flat 2", "Leeds", "", "", "LS1 1AA"}));
  EXPECT_EQ(ListRows(),
            (std::vector<std::string>{"~Full Name", "Ann Smith", "~E-Mail Address", "ann@example.org", "~Payment Type",
                                      "Money Order", "~Shipping", "Standrd Post & E-Mail Delivery"}));

  // Edits in the box are lost when the page is built again from changed entries.
  wizard_.Ship_Address.SetText("edited by hand");
  wizard_.BackButClick();
  EXPECT_EQ(wizard_.Notebook1.PageIndex(), kPaymentPage);
  EXPECT_EQ(wizard_.NextBut.text().toStdString(), "&Next >");
  wizard_.Phone.SetText("0113 496 0000");
  wizard_.State.SetText("West Yorkshire");
  wizard_.NextButClick();
  EXPECT_EQ(wizard_.Ship_Address.Lines(),
            (std::vector<std::string>{"1 High Street", "Flat 2", "Leeds", "West Yorkshire", "", "LS1 1AA"}));
  EXPECT_EQ(ListRows().at(4), "~Daytime Phone Number");
  EXPECT_EQ(ListRows().at(5), "0113 496 0000");
  EXPECT_EQ(ListRows().size(), 10u);
}

TEST_F(Wizard, BackGoesBackFromEveryPageAfterTheFrontPage) {
  // To the Front page and forward again: Back is disabled there and nowhere else.
  wizard_.BackBut.click();
  EXPECT_EQ(wizard_.Notebook1.PageIndex(), kFrontPage);
  EXPECT_FALSE(wizard_.BackBut.isEnabled());
  for (int page = kFrontPage + 1; page <= kFinalPage; ++page) {
    wizard_.NextBut.click();
    ASSERT_EQ(wizard_.Notebook1.PageIndex(), page);
    EXPECT_TRUE(wizard_.BackBut.isEnabled()) << page;
  }
  EXPECT_EQ(wizard_.NextBut.text().toStdString(), "&Print");
  // And back from every page, the Final page first, to the Front page.
  for (int page = kFinalPage; page > kFrontPage; --page) {
    ASSERT_EQ(wizard_.Notebook1.PageIndex(), page);
    wizard_.BackBut.click();
    EXPECT_EQ(wizard_.Notebook1.PageIndex(), page - 1);
    EXPECT_EQ(wizard_.NextBut.text().toStdString(), "&Next >");
  }
  EXPECT_FALSE(wizard_.BackBut.isEnabled());
}

TEST_F(Wizard, EnterPressesNextAndDoneCloses) {
  wizard_.Show();
  QTest::keyClick(&wizard_.FullName, Qt::Key_Return);
  EXPECT_EQ(wizard_.Notebook1.PageIndex(), kContactPage);
  bool closed = false;
  wizard_.OnClose = [&] { closed = true; };
  wizard_.CancelBut.click();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(wizard_.isVisible());
}

// The keyboard alone from the Product page to the Final page and back: Enter presses Next from every
// control that leaves it unused, Alt+B goes back, Alt+D is Done.
TEST_F(Wizard, ByKeyboardToTheFinalPageAndBack) {
  wizard_.Show();
  wizard_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard_));
  const auto focused = [&]() -> QWidget* {
    return QApplication::focusWidget() ? QApplication::focusWidget() : &wizard_;
  };
  const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused(), k, modifiers);
    QApplication::processEvents();
  };
  ASSERT_EQ(wizard_.Notebook1.PageIndex(), kProductPage);
  EXPECT_EQ(focused(), &wizard_.Product_Comb);  // the first control of the page, not Done
  key(Qt::Key_Return);                          // from the product's list, whose text can be typed
  ASSERT_EQ(wizard_.Notebook1.PageIndex(), kContactPage);
  // The new page has the keyboard, in its first field; Tab goes on to the contact fields in their order.
  EXPECT_EQ(focused(), &wizard_.FullName);
  QTest::keyClicks(focused(), "Ann O'Neil");
  key(Qt::Key_Tab);
  EXPECT_EQ(focused(), &wizard_.EMail);
  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), &wizard_.StreetAddress);
  QTest::keyClicks(focused(), "1 High St");
  key(Qt::Key_Return);  // a new line in the address, not Next
  EXPECT_EQ(wizard_.Notebook1.PageIndex(), kContactPage);
  key(Qt::Key_Tab);
  EXPECT_EQ(focused(), &wizard_.City);
  key(Qt::Key_Return);
  ASSERT_EQ(wizard_.Notebook1.PageIndex(), kPaymentPage);
  EXPECT_EQ(focused(), &wizard_.Payment);  // Enter from the closed list goes on
  key(Qt::Key_Return);
  ASSERT_EQ(wizard_.Notebook1.PageIndex(), kFinalPage);
  EXPECT_EQ(wizard_.NextBut.text().toStdString(), "&Print");
  EXPECT_EQ(focused(), &wizard_.Ship_Address) << focused()->metaObject()->className();
  key(Qt::Key_B, Qt::AltModifier);
  // A button's access key presses it as a click shown on the button, a moment later.
  QTRY_COMPARE(wizard_.Notebook1.PageIndex(), static_cast<int>(kPaymentPage));
  EXPECT_EQ(wizard_.NextBut.text().toStdString(), "&Next >");
  bool closed = false;
  wizard_.OnClose = [&] { closed = true; };
  key(Qt::Key_D, Qt::AltModifier);
  QTRY_VERIFY(closed);
}

// The column, from the left edge of the rows inside the list's frame, where a row of the list holds its
// first pixel darker than mid grey; rows counted from the top of the rows.
int FirstInkColumn(const QImage& image, const QRect& rows, int top, int height) {
  for (int x = rows.left(); x <= rows.right(); ++x) {
    for (int y = rows.top() + top; y < rows.top() + top + height; ++y) {
      if (qGray(image.pixel(x, y)) < 128) return x - rows.left();
    }
  }
  return -1;
}

int InkPixels(const QImage& image, int top, int height) {
  int count = 0;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = top; y < top + height; ++y) count += qGray(image.pixel(x, y)) < 128;
  }
  return count;
}

TEST_F(Wizard, TheOtherListWithOnlyAnEMailShowsItsHeadingBoldAndTheValueIndented) {
  wizard_.EMail.SetText("ann@example.org");
  ToFinalPage();
  EXPECT_EQ(ListRows(), (std::vector<std::string>{"~E-Mail Address", "ann@example.org", "~Payment Type", "Cheque",
                                                  "~Shipping", "Standard Post"}));
  wizard_.Show();
  const QImage picture = test::Render(wizard_.Cont_Details);
  ASSERT_EQ(wizard_.Cont_Details.ItemHeight(), 13);
  const QRect rows = wizard_.Cont_Details.RowArea();
  const int heading = FirstInkColumn(picture, rows, 0, 13);
  const int value = FirstInkColumn(picture, rows, 13, 13);
  EXPECT_GE(heading, 2);
  EXPECT_LE(heading, 4);
  EXPECT_GE(value, 22);
  EXPECT_LE(value, 24);
  // The heading's bold strokes: "Payment Type" (row 2) inks more than "Cheque" with the same font would;
  // compare it with the same text drawn regular through a value row.
  ui::TListBox regular(nullptr);
  regular.resize(wizard_.Cont_Details.size());
  regular.SetItemHeight(13);
  regular.Add("E-Mail Address");
  regular.OnDrawItem = [&](ui::TCanvas& canvas, int index, const QRect& rect, bool selected) {
    canvas.FillRect(rect, canvas.BrushColor());
    (void)index;
    (void)selected;
    canvas.SetBrushClear(true);
    canvas.TextOut(rect.left() + 2, rect.top(), regular.Item(0));
  };
  regular.setBackgroundRole(QPalette::Base);
  const QImage plain = test::Render(regular);
  EXPECT_GT(InkPixels(picture, 0, 13), InkPixels(plain, 0, 13) * 11 / 10);
}

}  // namespace
}  // namespace kuc::ordering
