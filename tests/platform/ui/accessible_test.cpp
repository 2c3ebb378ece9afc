// The window layer's controls as a screen reader sees them: names taken from labels, an owner-drawn
// list's rows as list items, a picture that the window names as a button, and the drop-down list whose
// text can be typed.
#include "platform/ui/accessible.h"

#include <gtest/gtest.h>

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "platform/ui/accessible_bus.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/containers.h"
#include "platform/ui/edit.h"
#include "platform/ui/editable_combo_box.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/multi_line_edit.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/speed_button.h"
#include "platform/ui/text.h"
#include "tests/support/accessibility_events.h"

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

TEST(AccessibleControls, AListsHeadingsAreReadWithoutTheirDrawingMark) {
  TForm form;
  TListBox list(&form);
  list.SetBounds(0, 0, 100, 80);
  for (const char* item : {"~Folder", "C:\\Kavrin", "~", "a ~ b"}) list.Add(item);
  ReadHeadingsWithoutMark(list);

  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&list);
  ASSERT_NE(reader, nullptr);
  ASSERT_EQ(reader->childCount(), 4);
  EXPECT_EQ(reader->child(0)->text(QAccessible::Name), "Folder");
  EXPECT_EQ(reader->child(1)->text(QAccessible::Name), "C:\\Kavrin");
  EXPECT_EQ(reader->child(2)->text(QAccessible::Name), "");
  EXPECT_EQ(reader->child(3)->text(QAccessible::Name), "a ~ b");
  EXPECT_EQ(list.Item(0), "~Folder") << "the row itself keeps its mark for its drawing";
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

// A drop-down list is a combo box named by its label, its value its chosen item; its one child is the
// list it drops down (named as the combo box, not a window of its own), whose rows are its items, shown
// while it is open; it reads expanded while open and collapsed while closed.
TEST(AccessibleControls, DropDownListsAreNamedByTheirLabelsWithTheListTheyDropDown) {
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
  ASSERT_EQ(reader->childCount(), 1);
  QAccessibleInterface* list = reader->child(0);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->text(QAccessible::Name), "Payment Type");
  EXPECT_EQ(list->parent(), reader);
  EXPECT_EQ(reader->indexOfChild(list), 0);
  ASSERT_EQ(list->childCount(), 2);
  EXPECT_EQ(list->child(1)->text(QAccessible::Name), "Money Order");
  EXPECT_TRUE(list->child(0)->state().selected);
  EXPECT_TRUE(list->child(0)->state().invisible) << "the items show only in the open list";
  EXPECT_TRUE(reader->state().expandable);
  EXPECT_TRUE(reader->state().collapsed);
  EXPECT_FALSE(reader->state().expanded);

  form.Show();
  fixed.showPopup();
  EXPECT_TRUE(reader->state().expanded);
  EXPECT_FALSE(reader->state().collapsed);
  EXPECT_FALSE(list->child(1)->rect().isEmpty());
  EXPECT_FALSE(list->child(1)->state().invisible);
  fixed.hidePopup();
  EXPECT_TRUE(reader->state().collapsed);

  TEditableComboBox typed(&form);
  typed.Add("Kavrin Unit Converter");
  SetAccessibleName(typed, "Product");
  QAccessibleInterface* editable = QAccessible::queryAccessibleInterface(&typed);
  EXPECT_EQ(editable->text(QAccessible::Name), "Product");
  ASSERT_EQ(editable->childCount(), 2);
  EXPECT_EQ(editable->child(0)->role(), QAccessible::List);
  EXPECT_EQ(editable->child(0)->child(0)->role(), QAccessible::ListItem);
  EXPECT_EQ(editable->child(1)->object(), typed.lineEdit());
  EXPECT_EQ(editable->indexOfChild(editable->child(1)), 1);
  // The field, not the combo box round it, is read as focused (there is one focused object).
  typed.show();  // made after the window was shown
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  typed.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return typed.hasFocus(); }));
  EXPECT_FALSE(editable->state().focused);
  EXPECT_TRUE(editable->child(1)->state().focused);
}

// A label that a window rewrites (an update's progress, a result's sentence) is read anew: its new
// caption, as it is read, comes with a name-change event; the same caption again, or a label the window
// named itself, sends none.
TEST(AccessibleControls, ALabelAnnouncesItsNewCaption) {
  TForm form;
  TLabel progress(&form);
  TLabel named(&form);
  SetAccessibleName(named, "Fixed");
  test::AccessibilityEvents events;
  ASSERT_TRUE(QAccessible::isActive());
  progress.SetCaption("Checking site...");
  progress.SetCaption("(Site 2 && 3)");
  progress.SetCaption("(Site 2 && 3)");
  named.SetCaption("Something else");
  const auto changes = events.Of(&progress, QAccessible::NameChanged);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].name, "Checking site...");
  EXPECT_EQ(changes[1].name, "(Site 2 & 3)");
  EXPECT_TRUE(events.Of(&named, QAccessible::NameChanged).empty());
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&named)->text(QAccessible::Name), "Fixed");
}

// Buttons beside a notebook that act as its tabs are its page tabs: the shown page's tab is selected, and
// turning the page announces the change on both tabs (and nothing when the page stays). The notebook
// then holds its pages as panels; a notebook without such buttons is a page tab list of its pages.
TEST(AccessibleControls, ButtonsActingAsANotebooksTabsArePageTabsSelectedWithTheirPage) {
  TForm form;
  TNotebook notebook(&form);
  QWidget& general = *notebook.AddPage();
  notebook.AddPage();
  notebook.SetPageIndex(0);
  TSpeedButton tabA(&form);
  TSpeedButton tabB(&form);
  TSpeedButton plain(&form);
  SetAccessibleName(tabA, "General");
  SetAccessibleName(tabB, "Advanced");
  QAccessibleInterface* readerA = QAccessible::queryAccessibleInterface(&tabA);  // made before the link
  ActAsPageTab(tabA, notebook, 0);
  ActAsPageTab(tabB, notebook, 1);
  QAccessibleInterface* readerB = QAccessible::queryAccessibleInterface(&tabB);
  EXPECT_EQ(readerA->role(), QAccessible::PageTab);
  EXPECT_EQ(readerB->role(), QAccessible::PageTab);
  EXPECT_EQ(readerA->text(QAccessible::Name), "General");
  EXPECT_TRUE(readerA->state().selectable);
  EXPECT_TRUE(readerA->state().selected);
  EXPECT_FALSE(readerB->state().selected);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Button);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&notebook)->role(), QAccessible::LayeredPane);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&general)->role(), QAccessible::Pane);

  test::AccessibilityEvents events;
  notebook.SetPageIndex(1);
  notebook.SetPageIndex(1);
  for (TSpeedButton* tab : {&tabA, &tabB}) {
    // A selection event, which the bridge to the bus carries as the change of "selected".
    const auto changes = events.Of(tab, QAccessible::Selection);
    ASSERT_EQ(changes.size(), 1u) << tab->accessibleName().toStdString();
    EXPECT_EQ(changes[0].state.selected, tab == &tabB);
  }
  EXPECT_FALSE(readerA->state().selected);
  EXPECT_TRUE(readerB->state().selected);

  TNotebook untabbed(&form);
  QWidget& page = *untabbed.AddPage();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&untabbed)->role(), QAccessible::PageTabList);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&page)->role(), QAccessible::PageTab);
}

// A wizard's pages: the shown page is the selected page tab (the change announced on both), its heading
// and text are its description, and each change gives the keyboard to the new page's first control, or
// to the default button on a page without one (a page whose only controls are buttons that act).
TEST(AccessibleControls, AWizardsPageChangeSelectsItsTabDescribesItAndGivesItTheKeyboard) {
  TForm form;
  form.SetClientSize(300, 200);
  TNotebook pages(&form);
  pages.SetBounds(0, 0, 300, 160);
  pages.SetFocusNewPage(true);
  QWidget& intro = *pages.AddPage();
  QWidget& folder = *pages.AddPage();
  QWidget& done = *pages.AddPage();
  TLabel welcome(&intro);
  welcome.SetCaption("Welcome && thanks.");
  TGroupBox group(&folder);
  group.SetCaption("Destination");
  TLabel pathLabel(&folder);
  TEdit path(&folder);
  pathLabel.SetCaption("&Path:-");
  pathLabel.SetFocusControl(&path);
  TLabel note(&folder);
  note.SetCaption("Choose a folder.");
  TLabel finished(&done);
  finished.SetCaption("Register.txt was not installed.");
  TButton launch(&done);
  TButton next(&form);
  next.setDefault(true);
  form.Show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

  pages.SetPageIndex(0);
  EXPECT_EQ(QApplication::focusWidget(), &next) << "a page without a control: the default button";
  QAccessibleInterface* introTab = QAccessible::queryAccessibleInterface(&intro);
  QAccessibleInterface* folderTab = QAccessible::queryAccessibleInterface(&folder);
  EXPECT_TRUE(introTab->state().selectable);
  EXPECT_TRUE(introTab->state().selected);
  EXPECT_FALSE(folderTab->state().selected);
  EXPECT_EQ(introTab->text(QAccessible::Description), "Welcome & thanks.");

  test::AccessibilityEvents events;
  pages.SetPageIndex(1);
  EXPECT_EQ(QApplication::focusWidget(), &path);
  EXPECT_TRUE(folderTab->state().selected);
  ASSERT_EQ(events.Of(&intro, QAccessible::Selection).size(), 1u);
  EXPECT_FALSE(events.Of(&intro, QAccessible::Selection)[0].state.selected);
  ASSERT_EQ(events.Of(&folder, QAccessible::Selection).size(), 1u);
  EXPECT_TRUE(events.Of(&folder, QAccessible::Selection)[0].state.selected);
  // The label that names the field is read with the field, not in the page's text.
  EXPECT_EQ(folderTab->text(QAccessible::Description), "Destination\nChoose a folder.");

  pages.SetPageIndex(2);
  EXPECT_EQ(QApplication::focusWidget(), &next) << "buttons that act are not the page's first control";
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&done)->text(QAccessible::Description),
            "Register.txt was not installed.");
}

// A multi-line field is one editable text object, without the empty fillers of its inner parts: its
// lines read and edited through the text interfaces, its own change notice following an edit.
TEST(AccessibleControls, AMultiLineFieldIsOneTextObjectReadAndEditedThroughItsInterfaces) {
  TForm form;
  TMultiLineEdit address(&form);
  address.SetBounds(0, 0, 120, 60);
  address.SetScrollBars(TScrollStyle::Vertical);
  SetAccessibleName(address, "Street Address");
  address.SetLines({"1 High St", "Town"});
  int changes = 0;
  address.OnChange = [&] { ++changes; };
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&address);
  EXPECT_EQ(reader->role(), QAccessible::EditableText);
  EXPECT_EQ(reader->text(QAccessible::Name), "Street Address");
  EXPECT_EQ(reader->childCount(), 0) << "no fillers for the field's inner parts";
  EXPECT_TRUE(reader->state().multiLine);
  ASSERT_NE(reader->textInterface(), nullptr);
  EXPECT_EQ(reader->textInterface()->text(0, 100), "1 High St\nTown\n");
  EXPECT_EQ(reader->textInterface()->text(2, 6), "High");
  ASSERT_NE(reader->editableTextInterface(), nullptr);
  reader->editableTextInterface()->replaceText(2, 6, "Low \"$(x)\"");
  EXPECT_EQ(address.Lines(), (std::vector<std::string>{"1 Low \"$(x)\" St", "Town"}));
  EXPECT_GE(changes, 1);
  reader->textInterface()->setSelection(0, 0, 1);
  int start = -1, end = -1;
  reader->textInterface()->selection(0, &start, &end);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 1));
  reader->editableTextInterface()->insertText(1000, "X");  // beyond the end: at the end
  EXPECT_EQ(address.Lines().back(), "X");
  address.SetReadOnly(true);
  reader->editableTextInterface()->deleteText(0, 100);
  EXPECT_EQ(address.LineCount(), 3) << "a read-only field takes no edit";
  EXPECT_TRUE(reader->state().readOnly);
}

// The objects under an interface, every level down: role and name.
std::vector<std::pair<QAccessible::Role, QString>> Under(QAccessibleInterface* reader) {
  std::vector<std::pair<QAccessible::Role, QString>> found;
  for (int i = 0; i < reader->childCount(); ++i) {
    QAccessibleInterface* child = reader->child(i);
    if (!child) continue;
    found.emplace_back(child->role(), child->text(QAccessible::Name));
    for (auto& below : Under(child)) found.push_back(std::move(below));
  }
  return found;
}

bool Holds(const std::vector<std::pair<QAccessible::Role, QString>>& objects, QAccessible::Role role,
           const QString& name) {
  return std::find(objects.begin(), objects.end(), std::make_pair(role, name)) != objects.end();
}

// The real box, as a screen reader reads it: an alert named by its caption, its text readable (as the
// box's own text and as a label), its buttons named by their captions, the error box's Help among them.
TEST(AccessibleControls, TheErrorBoxIsAnAlertWithItsTextAndItsHelpButton) {
  Application().SetHelpHandler([](const std::string&, int) {});
  const QString text = "No data file can be found \"$(x)\".";
  bool looked = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    looked = true;
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
    EXPECT_EQ(reader->role(), QAccessible::AlertMessage);
    EXPECT_EQ(reader->text(QAccessible::Name), "Error");
    EXPECT_EQ(reader->text(QAccessible::Value), text);
    const auto objects = Under(reader);
    EXPECT_TRUE(Holds(objects, QAccessible::StaticText, text));
    EXPECT_TRUE(Holds(objects, QAccessible::Button, "OK"));
    EXPECT_TRUE(Holds(objects, QAccessible::Button, "Help"));
    for (const auto& [role, name] : objects) {
      if (role == QAccessible::Button) {
        EXPECT_FALSE(name.isEmpty()) << "an unnamed button";
      }
    }
    box->accept();
  });
  ShowErrorBox(FromQt(text));
  EXPECT_TRUE(looked);
  Application().SetHelpHandler(nullptr);
}

// A menu opened by a button is the button's child while open, read by the button's name, its first item
// highlighted (the keyboard's place, which a screen reader announces); the button reads as expanded
// while it is open. The menu stays (as does what a screen reader heard of it) after it closes.
TEST(AccessibleControls, AMenuOpenedByAButtonIsItsChildWhileOpenWithTheFirstItemHighlighted) {
  TForm form;
  form.SetClientSize(100, 60);
  TSpeedButton button(&form);
  button.SetBounds(4, 2, 20, 13);
  SetAccessibleName(button, "Window menu");
  TPopupMenu menu;
  menu.Add("Help1", "&Help...");
  menu.Add("N1", "-");
  menu.Add("About1", "&About...");
  form.Show();
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&button);
  EXPECT_EQ(reader->childCount(), 0);
  bool looked = false;
  QPointer<QMenu> shown;
  // Twice deferred: after the menu's own deferred highlight of its first item.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(shown, nullptr);
      looked = true;
      ASSERT_EQ(reader->childCount(), 1);
      QAccessibleInterface* opened = reader->child(0);
      EXPECT_EQ(opened->object(), shown.data());
      EXPECT_EQ(opened->role(), QAccessible::PopupMenu);
      EXPECT_EQ(opened->text(QAccessible::Name), "Window menu");
      EXPECT_EQ(reader->indexOfChild(opened), 0);
      EXPECT_TRUE(reader->state().expanded);
      ASSERT_NE(shown->activeAction(), nullptr);
      EXPECT_EQ(shown->activeAction()->text(), "&Help...");
      shown->close();
    });
  });
  menu.Popup(form.mapToGlobal(QPoint(4, 15)), &button);
  EXPECT_TRUE(looked);
  EXPECT_EQ(reader->childCount(), 0);
  EXPECT_TRUE(reader->state().collapsed);
  EXPECT_FALSE(shown.isNull()) << "the menu is kept";
}

// What reaches the bus through the guard in front of it: the focus given to a list goes to its selected
// row, the one object read as focused; a focus notice for a control that no longer holds the keyboard
// (Qt sends one as the focus is cleared) goes nowhere.
TEST(AccessibleEventGuard, AListsFocusGoesToItsSelectedRowAndAFocusNotHeldIsDropped) {
  TForm form;
  form.SetClientSize(100, 80);
  TListBox list(&form);
  list.SetBounds(0, 0, 100, 40);
  SetAccessibleName(list, "Groups");
  list.Add("Accessories");
  list.Add("Games");
  list.SetItemIndex(1);
  TEdit field(&form);
  field.SetBounds(0, 50, 100, 20);
  form.Show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  field.setFocus();
  test::AccessibilityEvents events;
  InstallAccessibleEventGuard();  // in front of the recorder, as it stands in front of the bus
  list.setFocus();
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&list);
  ASSERT_TRUE(list.hasFocus());
  EXPECT_FALSE(reader->state().focused) << "the selected row holds the focus";
  EXPECT_TRUE(reader->child(1)->state().focused);
  std::vector<QString> focused;
  for (const auto& event : events.events) {
    if (event.type == QAccessible::Focus) focused.push_back(event.name);
  }
  EXPECT_EQ(focused, std::vector<QString>{"Games"});
  events.events.clear();
  list.clearFocus();
  for (const auto& event : events.events) EXPECT_NE(event.type, QAccessible::Focus) << event.name.toStdString();
}

}  // namespace
}  // namespace kuc::ui
