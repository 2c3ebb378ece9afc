// The converter's windows as a screen reader sees them through Qt's accessibility interfaces, offscreen:
// roles, names, values and actions of the custom controls, and the result list's keyboard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleValueInterface>
#include <QCoreApplication>
#include <QTest>
#include <filesystem>
#include <limits>

#include "converter/data/wording.h"
#include "converter/windows/preferences_update_view.h"
#include "platform/ui/application.h"
#include "tests/converter/windows/converter_fixture.h"
#include "tests/support/accessibility_events.h"

namespace kuc::test {
namespace {

class ScreenReader : public ConverterFixture {
 protected:
  void SetUp() override {
    WriteDataFile({CategoryOf("Eight", 8), CategoryOf("Fourty", 40)});
    WriteSkin(StandardTestSkin());
  }
  static constexpr int kEight = 0, kFourty = 1;

  static QAccessibleInterface* Of(QObject& object) { return QAccessible::queryAccessibleInterface(&object); }
  // Runs an accessible action and what it leaves for after the request (the actions run deferred).
  static void Act(QAccessibleInterface* target, const QString& action) {
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->actionInterface(), nullptr);
    ASSERT_TRUE(target->actionInterface()->actionNames().contains(action)) << action.toStdString();
    target->actionInterface()->doAction(action);
    QCoreApplication::processEvents();
  }
  std::string ClipboardOfLine(int row) const {
    return data::ClipboardText(output_->ListLab1.Captions().at(static_cast<std::size_t>(row)));
  }
};

TEST_F(ScreenReader, TheInputWindowsControlsHaveTheirRolesAndNames) {
  Start();
  struct Case {
    QObject* control;
    QAccessible::Role role;
    const char* name;
  };
  for (const Case& c : std::vector<Case>{
           {input_, QAccessible::Window, "Enter Known Data"},
           {&input_->Button1, QAccessible::Button, "Convert"},
           {&input_->QButton, QAccessible::Button, "Window menu"},
           {&input_->MinButton, QAccessible::Button, "Minimise to the notification area"},
           {&input_->CButton, QAccessible::Button, "Close"},
           {&input_->FSpinEdit1, QAccessible::SpinBox, "Quantity"},
           {&input_->CatList, QAccessible::ComboBox, "Category"},
           {&input_->ItemList, QAccessible::ComboBox, "Unit"},
           {&output_->ColStyleSpeed2, QAccessible::Button, "Back"},
           {&output_->ListLab1, QAccessible::List, "Results"},
           {&output_->Label1, QAccessible::StaticText,
            "The length 34 centimetres can also be expressed as the following:-"},
       }) {
    QAccessibleInterface* made = Of(*c.control);
    ASSERT_NE(made, nullptr) << c.name;
    EXPECT_EQ(made->role(), c.role) << c.name;
    EXPECT_EQ(made->text(QAccessible::Name).toStdString(), c.name);
  }
  // A drop-down list is named by its label, not by its chosen item, which is its value.
  EXPECT_EQ(Of(input_->CatList)->text(QAccessible::Value), "Eight");
  // Its one child is the list it drops down, named as it is, holding the items.
  ASSERT_EQ(Of(input_->CatList)->childCount(), 1);
  QAccessibleInterface* categories = Of(input_->CatList)->child(0);
  EXPECT_EQ(categories->role(), QAccessible::List);
  EXPECT_EQ(categories->text(QAccessible::Name), "Category");
  EXPECT_EQ(categories->parent(), Of(input_->CatList));
  EXPECT_EQ(categories->childCount(), 2);
  EXPECT_EQ(categories->child(1)->text(QAccessible::Name), "Fourty");
  EXPECT_EQ(categories->child(1)->role(), QAccessible::ListItem);
  EXPECT_TRUE(categories->child(0)->state().selected);
  EXPECT_TRUE(Of(input_->CatList)->state().collapsed);
  // The disabled state follows the control.
  input_->Button1.SetEnabled(false);
  EXPECT_TRUE(Of(input_->Button1)->state().disabled);
}

TEST_F(ScreenReader, AConversionThroughTheInterfacesAlone) {
  Start();
  QAccessibleInterface* field = Of(input_->FSpinEdit1);
  ASSERT_NE(field->editableTextInterface(), nullptr);
  // Text goes in as if typed: the field's filter refuses what it would refuse from the keyboard.
  field->editableTextInterface()->replaceText(0, field->textInterface()->characterCount(), "4x0");
  EXPECT_EQ(input_->FSpinEdit1.Text(), "40");
  EXPECT_EQ(field->valueInterface()->currentValue().toDouble(), 40.0);

  Act(Of(input_->CatList)->child(0)->child(kFourty), QAccessibleActionInterface::setFocusAction());
  EXPECT_EQ(input_->CatList.ItemIndex(), kFourty);
  ASSERT_EQ(Of(input_->ItemList)->child(0)->childCount(), 40) << "choosing the category fills the unit list";
  Act(Of(input_->ItemList)->child(0)->child(3), QAccessibleActionInterface::setFocusAction());
  EXPECT_EQ(input_->ItemList.ItemIndex(), 3);
  Act(Of(input_->Button1), QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(output_->isVisible());

  QAccessibleInterface* list = Of(output_->ListLab1);
  ASSERT_EQ(list->childCount(), 40);
  for (int row : {0, 2, 39}) {
    EXPECT_EQ(list->child(row)->text(QAccessible::Name).toStdString(), ClipboardOfLine(row)) << row;
    EXPECT_EQ(list->indexOfChild(list->child(row)), row);
  }
  EXPECT_TRUE(list->child(0)->state().selected);
  EXPECT_TRUE(list->child(0)->state().selectable);
  EXPECT_TRUE(list->child(39)->state().invisible) << "a line scrolled out of view";
  Act(list->child(2), QAccessibleActionInterface::pressAction());
  EXPECT_EQ(desktop_.clipboard, ClipboardOfLine(2));

  Act(Of(output_->ColStyleSpeed2), QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(input_->isVisible());
  EXPECT_FALSE(output_->isVisible());
}

TEST_F(ScreenReader, TheQuantitysValueIsBroughtWithinTheUnitsLimits) {
  Start();
  QAccessibleInterface* field = Of(input_->FSpinEdit1);
  input_->FSpinEdit1.SetMinValue(-100);
  input_->FSpinEdit1.SetMaxValue(100);
  field->valueInterface()->setCurrentValue(500.0);
  EXPECT_EQ(input_->FSpinEdit1.Text(), "99.00");  // the field's own rule for the upper limit
  // The range read is the one the field takes: one inside each limit; a limit of 0 is none on its side.
  EXPECT_EQ(field->valueInterface()->maximumValue().toDouble(), 99.0);
  EXPECT_EQ(field->valueInterface()->minimumValue().toDouble(), -99.0);
  input_->FSpinEdit1.SetMinValue(-1);
  input_->FSpinEdit1.SetMaxValue(0);
  EXPECT_EQ(field->valueInterface()->minimumValue().toDouble(), 0.0);
  EXPECT_EQ(field->valueInterface()->maximumValue().toDouble(), std::numeric_limits<double>::max());
  input_->FSpinEdit1.SetMinValue(0);
  EXPECT_EQ(field->valueInterface()->minimumValue().toDouble(), std::numeric_limits<double>::lowest());
  input_->FSpinEdit1.SetMinValue(-100);
  input_->FSpinEdit1.SetMaxValue(100);
  input_->FSpinEdit1.SetEditorEnabled(false);
  field->editableTextInterface()->insertText(0, "7");
  EXPECT_EQ(input_->FSpinEdit1.Text(), "99.00") << "a field that cannot be edited takes no text";
}

// The list's keys, one after another from the first showing of a 40-line list: the selected line, the
// top line shown (through the scroll bar), and what reached the clipboard ("" for nothing).
TEST_F(ScreenReader, TheResultListsKeysMoveItsSelectionAndCopy) {
  Start();
  Convert(1, kFourty, 0);
  ASSERT_TRUE(output_->ListLab1.hasFocus() || !output_->isActiveWindow()) << "the list takes the keyboard";
  EXPECT_EQ(output_->ListLab1.ItemIndex(), 0);
  struct Step {
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    int selected;
    int top;
    int copied;  // the line copied, -1 for none, -2 for every line
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const std::vector<Step> steps{
      {{{Qt::Key_Up, none}}, 0, 0, -1},
      {{{Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_C, Qt::ControlModifier}}, 2, 0, 2},
      {{{Qt::Key_End, none}}, 39, 30, -1},
      {{{Qt::Key_Return, none}}, 39, 30, 39},
      {{{Qt::Key_Home, none}}, 0, 0, -1},
      {{{Qt::Key_Space, none}}, 0, 0, 0},
      {std::vector<std::pair<int, Qt::KeyboardModifiers>>(10, {Qt::Key_Down, none}), 10, 1, -1},
      {{{Qt::Key_Up, none}, {Qt::Key_Enter, none}}, 9, 1, 9},
      {{{Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier}}, 9, 1, -2},
  };
  std::string all;
  for (std::size_t i = 0; i < output_->ListLab1.Captions().size(); ++i) {
    all += (i > 0 ? "\n" : "") + ClipboardOfLine(static_cast<int>(i));
  }
  int stepNumber = 0;
  for (const Step& step : steps) {
    desktop_.clipboard.clear();
    for (const auto& [key, modifiers] : step.keys)
      QTest::keyClick(&output_->ListLab1, static_cast<Qt::Key>(key), modifiers);
    EXPECT_EQ(output_->ListLab1.ItemIndex(), step.selected) << "step " << stepNumber;
    EXPECT_EQ(output_->ScrollBar1.Position(), step.top) << "step " << stepNumber;
    EXPECT_EQ(output_->ListLab1.TopItem(), step.top) << "step " << stepNumber;
    const std::string expected = step.copied == -2 ? all : step.copied >= 0 ? ClipboardOfLine(step.copied) : "";
    EXPECT_EQ(desktop_.clipboard, expected) << "step " << stepNumber;
    ++stepNumber;
  }
  // Escape still reaches the window: back to the input window.
  QTest::keyClick(&output_->ListLab1, Qt::Key_Escape);
  EXPECT_TRUE(input_->isVisible());
}

TEST_F(ScreenReader, AShortListHasNoScrollingAndAnEmptyOneNoSelection) {
  Start();
  Convert(1, kEight, 0);
  QTest::keyClick(&output_->ListLab1, Qt::Key_End);
  EXPECT_EQ(output_->ListLab1.ItemIndex(), 7);
  EXPECT_EQ(output_->ListLab1.TopItem(), 0);
  output_->ListLab1.SetCaptions({});
  EXPECT_EQ(output_->ListLab1.ItemIndex(), -1);
  desktop_.clipboard.clear();
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Home, Qt::Key_Return}) QTest::keyClick(&output_->ListLab1, key);
  QTest::keyClick(&output_->ListLab1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(output_->ListLab1.ItemIndex(), -1);
  EXPECT_EQ(desktop_.clipboard, "");
  EXPECT_EQ(Of(output_->ListLab1)->childCount(), 0);
}

// The sentences the windows rewrite are announced with their new words: the result's sentence above the
// output window's list (which it describes), the preferences window's date and the update's progress.
TEST_F(ScreenReader, RewrittenSentencesAreAnnouncedWithTheirNewWords) {
  Start();
  test::AccessibilityEvents events;
  ASSERT_TRUE(QAccessible::isActive());
  Convert(5, kEight, 2);
  ASSERT_TRUE(output_->isVisible());
  const auto sentence = events.Of(&output_->Label1, QAccessible::NameChanged);
  ASSERT_EQ(sentence.size(), 1u);
  EXPECT_EQ(sentence[0].name.toStdString(), output_->Label1.Caption());
  EXPECT_NE(output_->Label1.Caption(), "The length 34 centimetres can also be expressed as the following:-");
  // The results are described by the sentence, spoken with them when they take the keyboard.
  EXPECT_EQ(Of(output_->ListLab1)->text(QAccessible::Description).toStdString(), output_->Label1.Caption());
  EXPECT_EQ(events.Of(&output_->ListLab1, QAccessible::DescriptionChanged).size(), 1u);

  std::filesystem::remove(folder_ / "datafile.kcd");
  preferences_->ReadDate();
  const auto date = events.Of(&preferences_->Label1, QAccessible::NameChanged);
  ASSERT_EQ(date.size(), 1u);
  EXPECT_EQ(date[0].name, "No data file detected.");

  windows::TPrefUpdateView view(preferences_->Panel1, preferences_->Label6, preferences_->Label7,
                                {[] {}, [] { return std::string(); }});
  view.ShowProgressPanel();
  view.ShowProgress("Checking site...", "(Site 2 of 3)");
  view.ShowProgress("Checking site...", "(Site 3 of 3)");
  const auto heading = events.Of(&preferences_->Label6, QAccessible::NameChanged);
  const auto site = events.Of(&preferences_->Label7, QAccessible::NameChanged);
  ASSERT_EQ(heading.size(), 1u) << "the same heading again is not read again";
  EXPECT_EQ(heading[0].name, "Checking site...");
  ASSERT_EQ(site.size(), 2u);
  EXPECT_EQ(site[0].name, "(Site 2 of 3)");
  EXPECT_EQ(site[1].name, "(Site 3 of 3)");
}

// The General page as it is read: its groups not disabled (they only take no clicks), the skin's path
// read-only and not also editable, and the credits' lines ended by line feeds, not by line feed and
// carriage return as the credits text holds them.
TEST_F(ScreenReader, TheGeneralPagesGroupsPathAndCreditsReadAsTheyShow) {
  Start();
  preferences_->Show();
  EXPECT_FALSE(Of(preferences_->TransGroup1)->state().disabled);
  EXPECT_FALSE(Of(preferences_->TransGroup2)->state().disabled);
  const QAccessible::State path = Of(preferences_->Edit1)->state();
  EXPECT_TRUE(path.readOnly);
  EXPECT_FALSE(path.editable);
  ASSERT_NE(preferences_->Label2.Caption().find("\n\r"), std::string::npos);
  const QString credits = Of(preferences_->Label2)->text(QAccessible::Name);
  EXPECT_FALSE(credits.contains(u'\r')) << credits.toStdString();
  EXPECT_TRUE(credits.startsWith("Name : ")) << credits.toStdString();
  EXPECT_TRUE(credits.contains("\nAuthor : ")) << credits.toStdString();
  preferences_->Hide();
}

// The preferences window's tab buttons are its page tabs: the shown page's tab is selected, and a tab
// pressed through its action turns the page and announces both tabs' new states.
TEST_F(ScreenReader, ThePreferencesTabsArePageTabsSelectedWithTheShownPage) {
  Start();
  preferences_->Show();
  QAccessibleInterface* general = Of(preferences_->TabA);
  QAccessibleInterface* advanced = Of(preferences_->TabB);
  EXPECT_EQ(general->role(), QAccessible::PageTab);
  EXPECT_EQ(general->text(QAccessible::Name), "General");
  EXPECT_EQ(advanced->role(), QAccessible::PageTab);
  EXPECT_EQ(advanced->text(QAccessible::Name), "Advanced");
  EXPECT_TRUE(general->state().selected);
  EXPECT_FALSE(advanced->state().selected);
  EXPECT_EQ(Of(preferences_->Advanced)->role(), QAccessible::Pane);

  test::AccessibilityEvents events;
  Act(advanced, QAccessibleActionInterface::pressAction());
  EXPECT_EQ(preferences_->Notebook.PageIndex(), 1);
  EXPECT_FALSE(general->state().selected);
  EXPECT_TRUE(advanced->state().selected);
  for (QObject* tab : {static_cast<QObject*>(&preferences_->TabA), static_cast<QObject*>(&preferences_->TabB)}) {
    // A selection event, which the bridge to the bus carries as the change of "selected".
    const auto changes = events.Of(tab, QAccessible::Selection);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state.selected, tab == &preferences_->TabB);
  }
  // The shown page's tab pressed again changes nothing.
  Act(advanced, QAccessibleActionInterface::pressAction());
  EXPECT_EQ(events.Of(&preferences_->TabB, QAccessible::Selection).size(), 1u);
}

}  // namespace
}  // namespace kuc::test
