// The window layer's controls as a screen reader sees them: names taken from labels, an owner-drawn
// list's rows as list items, a picture that the window names as a button, and the drop-down list whose
// text can be typed.
#include "ui/accessible.h"

#include <gtest/gtest.h>

#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QLineEdit>

#include "ui/combo_box.h"
#include "ui/editable_combo_box.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/list_box.h"

namespace kuc::ui {
namespace {

TEST(LabelName, TheCaptionWithoutItsShortcutMarkAndClosingColon) {
  const std::pair<const char*, const char*> cases[] = {
      {"Destination &Path:-", "Destination Path"},
      {"D&rives:-", "Drives"},
      {"Full Name : ", "Full Name"},
      {"&Existing...", "Existing"},
      {"Fish && Chips:", "Fish & Chips"},  // "&&" stands for one "&"
      {"Trailing &", "Trailing &"},
      {"Progress:-", "Progress"},
      {"Plain", "Plain"},
      {":", ""},
      {"", ""},
      {"$(rm -rf /) \"quoted\"\n:", "$(rm -rf /) \"quoted\"\n"},
  };
  for (const auto& [caption, name] : cases) EXPECT_EQ(LabelName(caption), name) << caption;
}

TEST(AccessibleControls, AnOwnerDrawnListsRowsAreSelectableListItems) {
  TForm form;
  TListBox list(&form);
  TLabel label(&form);
  label.SetCaption("&Existing Groups:-");
  NameByLabel(list, label);
  list.SetBounds(0, 0, 100, 40);  // two rows of 16 show whole, a third in part
  for (const char* item : {"Accessories", "Games", "Kavrin", "Startup"}) list.Add(item);
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  list.OnAccessibleText = [&](int index) { return "[" + list.Item(index) + "]"; };

  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&list);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), QAccessible::List);
  EXPECT_EQ(reader->text(QAccessible::Name), "Existing Groups");
  ASSERT_EQ(reader->childCount(), 4);
  EXPECT_EQ(reader->child(2)->text(QAccessible::Name), "[Kavrin]");
  EXPECT_EQ(reader->child(1)->rect().size(), QSize(100, 16));
  EXPECT_TRUE(reader->child(3)->rect().isEmpty()) << "a row below the list's bottom";
  EXPECT_TRUE(reader->child(3)->state().invisible);

  reader->child(2)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
  QCoreApplication::processEvents();
  EXPECT_EQ(list.ItemIndex(), 2);
  EXPECT_EQ(changes, 1) << "chosen as the user chooses a row";
  EXPECT_TRUE(reader->child(2)->state().selected);

  // Rows that go are no longer children.
  list.Clear();
  list.Add("Only");
  EXPECT_EQ(reader->childCount(), 1);
  EXPECT_EQ(reader->child(3), nullptr);
  EXPECT_EQ(reader->child(0)->text(QAccessible::Name), "[Only]");
}

TEST(AccessibleControls, APictureActsAsAButtonOnlyWhenTheWindowNamesIt) {
  TForm form;
  TImage background(&form);
  background.OnClick = [] {};
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&background)->role(), QAccessible::Graphic);
  TImage pressable(&form);
  int clicks = 0;
  pressable.OnClick = [&] { ++clicks; };
  SetAccessibleName(pressable, "Order now");
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&pressable);
  EXPECT_EQ(reader->role(), QAccessible::Button);
  reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks, 0) << "the press runs after the request, as a click would";
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks, 1);
}

TEST(AccessibleControls, DropDownListsAreNamedByTheirLabelsWithTheirItemsAsChildren) {
  TForm form;
  TComboBox fixed(&form);
  fixed.Add("Cheque");
  fixed.Add("Money Order");
  SetAccessibleName(fixed, "Payment Type");
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&fixed);
  EXPECT_EQ(reader->role(), QAccessible::ComboBox);
  EXPECT_EQ(reader->text(QAccessible::Name), "Payment Type");
  EXPECT_EQ(reader->text(QAccessible::Value), "Cheque");
  ASSERT_NE(reader->textInterface(), nullptr);
  EXPECT_EQ(reader->textInterface()->text(0, 100), "Cheque");

  TEditableComboBox typed(&form);
  typed.Add("Kavrin Unit Converter");
  SetAccessibleName(typed, "Product");
  QAccessibleInterface* editable = QAccessible::queryAccessibleInterface(&typed);
  EXPECT_EQ(editable->text(QAccessible::Name), "Product");
  ASSERT_EQ(editable->childCount(), 2);
  EXPECT_EQ(editable->child(0)->role(), QAccessible::ListItem);
  EXPECT_EQ(editable->child(1)->object(), typed.lineEdit());
  EXPECT_EQ(editable->indexOfChild(editable->child(1)), 1);
}

}  // namespace
}  // namespace kuc::ui
