// The input window: start-up with and without settings, the category and unit lists, the limits, the
// conversion command, and a missing data file.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "converter/settings/converter_settings.h"
#include "tests/converter/windows/converter_fixture.h"
#include "tests/support/render.h"

namespace kuc::test {
namespace {

using data::CategoryRecord;

// The order here is not alphabetical, so the sorted list differs from the file: Length is element
// 2 here but item 1 in the category list. The names also carry both plural notations, a bracketed
// ending and a singular|plural pair.
const std::vector<CategoryRecord> kCategories = {
    {"Temperature", {Unit("kelvin"), Unit("degree(s) Celsius", 1, -273.15f)}},
    {"Area", {Unit("square metre(s)"), Unit("hectare(s)", 10000)}},
    {"Length", {Unit("metre(s)"), Unit("centimetre(s)", 0.01), Unit("foot|feet", 0.3048)}},
};

// Leaves Start to each test, so that files and settings can still be changed before the windows
// read them.
class InputWindow : public ConverterFixture {
 protected:
  void SetUp() override {
    // Works on a copy, so the limits of -100 to 100 go into the file alone; kCategories is const
    // and sets none for square metres.
    std::vector<CategoryRecord> categories = kCategories;
    categories[1].units[0].minValue = -100;
    categories[1].units[0].maxValue = 100;
    WriteDataFile(categories);
    WriteSkin(StandardTestSkin());
  }
};

// The prefix lies in a fresh folder for each test, so no stored settings exist and what the state
// reports here are the defaults.
TEST_F(InputWindow, StartsWithoutASettingsKey) {
  Start();
  EXPECT_EQ(state_.settings.CurrentSkin(), ProgramFile("default.kcs"));
  EXPECT_TRUE(state_.settings.MinimiseToTray());
  EXPECT_EQ(state_.settings.CurrentProxy(), "");
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_EQ(input_->size(), QSize(263, 83));
  EXPECT_EQ(input_->HelpContext(), 1);
  EXPECT_EQ(ui::Application().HelpFile(), ProgramFile("kavrin_uc.hlp"));
  EXPECT_EQ(input_->Image1.Picture().Pixel(5, 40), 0x00C08040u);  // painted from the skin
}

TEST_F(InputWindow, AStoredSkinThatIsGoneFallsBackToTheDefault) {
  // Stored before Start, since the settings are read during start-up. The missing file gives way
  // to the default without a box, unlike a missing default skin.
  ASSERT_TRUE(settings::SaveSettings("Z:\\nowhere\\gone.kcs", ""));
  Start();
  EXPECT_EQ(state_.settings.CurrentSkin(), ProgramFile("default.kcs"));
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(InputWindow, ListsCategoriesSortedAndSelectsTheFirstWithItsFirstUnit) {
  Start();
  ASSERT_EQ(input_->CatList.Count(), 3);
  EXPECT_EQ(input_->CatList.Item(0), "Area");
  EXPECT_EQ(input_->CatList.Item(1), "Length");
  EXPECT_EQ(input_->CatList.Item(2), "Temperature");
  EXPECT_EQ(input_->CatList.Text(), "Area");
  EXPECT_EQ(input_->ItemList.Count(), 2);
  EXPECT_EQ(input_->ItemList.Text(), "square metres");  // the list shows the plural
  EXPECT_EQ(input_->FSpinEdit1.MinValue(), -100);       // the first unit's limits apply at once
  EXPECT_EQ(input_->FSpinEdit1.MaxValue(), 100);
}

TEST_F(InputWindow, ChoosingAUnitBringsTheQuantityWithinItsLimits) {
  Start();
  input_->ItemList.SetItemIndex(1);  // hectares: no limits
  input_->ItemListChange();
  input_->FSpinEdit1.SetValue(500);
  input_->ItemList.SetItemIndex(0);  // -100 to 100
  input_->ItemListChange();
  // 500 is above the limit of 100 and comes back as 99.00, one below the maximum and not the
  // maximum itself.
  EXPECT_EQ(input_->FSpinEdit1.Text(), "99.00");
}

// The quantity typed is the quantity converted: a unit chosen after it changes it only when it lies
// outside the unit's limits.
TEST_F(InputWindow, ChoosingAUnitKeepsAQuantityInsideItsLimitsExactlyAsTyped) {
  std::vector<CategoryRecord> categories = kCategories;
  categories[2].units.push_back(Unit("mile(s)", 1609.344));
  categories[2].units[0].minValue = -100;  // metres: -100 to 100
  categories[2].units[0].maxValue = 100;
  WriteDataFile(categories);
  Start();
  const auto typeAndChoose = [&](const char* typed, int unit) {
    input_->CatList.SetItemIndex(1);  // Length, metres chosen
    input_->CatListChange();
    input_->FSpinEdit1.SetText("");
    input_->FSpinEdit1.setFocus();
    QTest::keyClicks(&input_->FSpinEdit1, typed);
    input_->ItemList.SetItemIndex(unit);
    input_->ItemListChange();
  };
  typeAndChoose("0.004", 3);
  EXPECT_EQ(input_->FSpinEdit1.Text(), "0.004");
  input_->Button1Click();
  EXPECT_EQ(output_->Label1.Caption(), "The length 0.004 miles can also be expressed as the following:-");
  EXPECT_EQ(output_->ListLab1.Captions()[3], "miles|0.004_");
  output_->Button1Click();

  typeAndChoose("5.91667", 2);  // feet
  EXPECT_EQ(input_->FSpinEdit1.Text(), "5.91667");
  input_->Button1Click();
  EXPECT_EQ(output_->ListLab1.Captions()[1], "centimetres|180.3401_");
  output_->Button1Click();

  typeAndChoose("-7.25", 0);  // back to metres, inside -100 to 100
  EXPECT_EQ(input_->FSpinEdit1.Text(), "-7.25");
  input_->ItemList.SetItemIndex(1);
  input_->ItemListChange();
  input_->ItemList.SetItemIndex(0);  // 250 typed in centimetres, then metres: brought within them
  input_->FSpinEdit1.SetText("250");
  input_->ItemListChange();
  EXPECT_EQ(input_->FSpinEdit1.Text(), "99.00");
}

// Pasted text is not filtered, but a text that is no number is never converted (as MinValue or any
// other quantity the user did not type): Convert and Enter beep and leave it for the user to mend.
TEST_F(InputWindow, APastedTextThatIsNoNumberIsNeverConverted) {
  Start();  // square metres, -100 to 100
  const std::string nines(400, '9');
  const std::string designed = output_->Label1.Caption();
  for (const std::string& pasted : {std::string("abc"), std::string("1e400"), nines, std::string("-")}) {
    SCOPED_TRACE(pasted.substr(0, 8));
    input_->FSpinEdit1.SetText("");
    input_->FSpinEdit1.setFocus();
    QGuiApplication::clipboard()->setText(QString::fromStdString(pasted));
    QTest::keySequence(&input_->FSpinEdit1, QKeySequence::Paste);
    ASSERT_EQ(input_->FSpinEdit1.Text(), pasted);  // the paste as it is
    const int beeps = desktop_.beeps;
    QTest::keyClick(&input_->FSpinEdit1, Qt::Key_Return);
    input_->Button1Click();
    EXPECT_EQ(desktop_.beeps, beeps + 2);
    EXPECT_FALSE(output_->isVisible());
    EXPECT_TRUE(input_->isVisible());
    EXPECT_EQ(output_->Label1.Caption(), designed);
    // Nor does choosing a unit or leaving the field turn it into a number the user did not type.
    input_->ItemList.SetItemIndex(1);
    input_->ItemListChange();
    input_->ItemList.SetItemIndex(0);
    input_->ItemListChange();
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&input_->FSpinEdit1, &leave);
    EXPECT_EQ(input_->FSpinEdit1.Text(), pasted);
  }
  EXPECT_FALSE(state_.lastConversion);
  input_->FSpinEdit1.SetText("12");  // mended, it converts
  input_->Button1Click();
  EXPECT_EQ(output_->Label1.Caption(), "The area 12 square metres can also be expressed as the following:-");
}

// Enter converts without leaving the field: a quantity typed outside the unit's limits is brought within
// them first, as leaving the field would, and that is the quantity converted and shown; one inside them
// is converted exactly as typed.
TEST_F(InputWindow, EnterConvertsAQuantityOutsideTheUnitsLimitsOnlyOnceBroughtWithinThem) {
  Start();  // square metres, -100 to 100
  const struct {
    const char* typed;
    const char* field;
    const char* sentence;
  } cases[] = {
      {"250", "99.00", "The area 99 square metres can also be expressed as the following:-"},
      {"-300", "-99.00", "The area -99 square metres can also be expressed as the following:-"},
      {"42.125", "42.125", "The area 42.125 square metres can also be expressed as the following:-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    input_->FSpinEdit1.SetText("");
    input_->FSpinEdit1.setFocus();
    QTest::keyClicks(&input_->FSpinEdit1, c.typed);
    QTest::keyClick(&input_->FSpinEdit1, Qt::Key_Return);
    ASSERT_TRUE(output_->isVisible());
    EXPECT_EQ(output_->Label1.Caption(), c.sentence);
    EXPECT_EQ(input_->FSpinEdit1.Text(), c.field);
    output_->Button1Click();
  }
}

TEST_F(InputWindow, ConvertingHandsTheRequestToTheOutputWindowInItsPlace) {
  Start();
  input_->move(300, 200);
  Convert(1, 1, 1);  // 1 centimetre
  EXPECT_EQ(output_->Label1.Caption(), "The length 1 centimetre can also be expressed as the following:-");
  EXPECT_FALSE(input_->isVisible());
  EXPECT_TRUE(output_->isVisible());
  EXPECT_EQ(output_->pos(), QPoint(300, 200));
  EXPECT_EQ(state_.request.sourcePosition, input_->UnitIndex()[1].position);
  // Each result is the quantity in base units divided by the unit's factor: 1 x 0.01 / 0.3048 =
  // 0.032808, shown to four significant digits as 0.03281. A value of exactly 1 takes the singular
  // name, the other two the plural.
  EXPECT_EQ(output_->ListLab1.Captions(), (std::vector<std::string>{"metres|0.01_", "centimetre|1_", "feet|0.03281_"}));
}

TEST_F(InputWindow, EnterInEitherListOrInTheQuantityFieldConvertsWithoutABeep) {
  Start();
  for (QWidget* control : std::initializer_list<QWidget*>{&input_->FSpinEdit1, &input_->CatList, &input_->ItemList}) {
    QTest::keyClick(control, Qt::Key_Return);
    EXPECT_TRUE(output_->isVisible());
    EXPECT_FALSE(input_->isVisible());
    output_->Button1Click();
  }
  QTest::keyClick(&input_->ItemList, Qt::Key_Enter);  // the keypad's Enter as well
  EXPECT_TRUE(output_->isVisible());
  EXPECT_EQ(desktop_.beeps, 0);
  output_->Button1Click();
  QTest::keyClick(&input_->FSpinEdit1, Qt::Key_A);  // other refused keys still beep
  // The single beep comes from the refused letter; the count was still 0 after four conversions by
  // Enter.
  EXPECT_EQ(desktop_.beeps, 1);
}

TEST_F(InputWindow, WithNoUnitTheConvertCommandStaysPut) {
  // Replaces the file from SetUp. A category without units leaves nothing to convert from, so no
  // request may reach the output window.
  WriteDataFile({{"Empty", {}}});
  Start();
  input_->Button1Click();
  EXPECT_TRUE(input_->isVisible());
  EXPECT_FALSE(output_->isVisible());
}

TEST_F(InputWindow, WithoutADataFileItSaysSoAndDisablesTheControls) {
  std::filesystem::remove(folder_ / "datafile.kcd");
  Start();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text, data::MakeError(data::ReadError::NoDataFile).message);
  EXPECT_EQ(boxes_.boxes[0].helpContext, 4);
  EXPECT_FALSE(input_->FSpinEdit1.Enabled());
  EXPECT_FALSE(input_->ItemList.Enabled());
  EXPECT_FALSE(input_->CatList.Enabled());
  EXPECT_FALSE(input_->Button1.Enabled());
  // The menu button is left working, so help and the preferences can still be reached.
  EXPECT_TRUE(input_->QButton.Enabled());
}

// The lists take the skin's field colour as the quantity field does, a plain fill; disabled, every data
// control greys what it shows.
TEST_F(InputWindow, TheListsFillWithTheFieldColourAndDisabledControlsLookIt) {
  TestSkin skin = StandardTestSkin();
  skin.fieldColour = 0x000000FF;  // red
  WriteSkin(skin);
  Start();
  const QImage enabled = Render(*input_);
  // The same red is written two ways: the skin keeps red in the lowest byte, 0x000000FF, while
  // QImage::pixel answers alpha, red, green, blue, 0xFFFF0000. QRect's bottom and right are the
  // last row and column inside the area, hence the <= in both loops.
  const auto redPixels = [](const QImage& picture, QRect area) {
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) red += picture.pixel(x, y) == 0xFFFF0000 ? 1 : 0;
    }
    return red;
  };
  // CatList at 56, 24 + 32, 129 x 21: the inside of its border, left of its button, below its text.
  const QRect catInside(56 + 2, 56 + 2, 129 - 4 - 16, 2);
  // Every pixel has to match, 109 x 2 = 218 of them, so a single pixel of text, border or shading
  // inside the area fails the check.
  EXPECT_EQ(redPixels(enabled, catInside), catInside.width() * catInside.height()) << Picture(enabled, catInside);
  const QRect fieldInside(8 + 2, 24 + 2, 60, 2);
  EXPECT_EQ(redPixels(enabled, fieldInside), fieldInside.width() * fieldInside.height());

  const QRect button(192, 57, 64, 19);
  const QImage buttonEnabled = enabled.copy(button);
  input_->FSpinEdit1.SetEnabled(false);
  input_->Button1.SetEnabled(false);
  input_->CatList.SetEnabled(false);
  const QImage disabled = Render(*input_);
  EXPECT_NE(disabled.copy(button), buttonEnabled);  // the Convert button looks disabled
  EXPECT_EQ(input_->FSpinEdit1.palette().color(QPalette::Disabled, QPalette::Text), QColor(128, 128, 128));
  EXPECT_EQ(redPixels(disabled, catInside), catInside.width() * catInside.height());  // the colour stays
}

TEST_F(InputWindow, ADataFileDeletedWhileRunningLeavesTheListsAsTheyWere) {
  Start();
  std::filesystem::remove(folder_ / "datafile.kcd");
  input_->CatList.SetItemIndex(1);
  input_->CatListChange();
  // The category change reads the file again, fails and shows one box; the units of Area stay in
  // the list although Length was chosen.
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_NE(boxes_.boxes[0].text.find("Cannot open file"), std::string::npos);
  EXPECT_EQ(input_->ItemList.Text(), "square metres");
}

TEST_F(InputWindow, AfterTheStartUpEachCategoryChangeReadsTheFileAsItIsNow) {
  // The start-up reads the file once for its lists; a file replaced after it is what the next change reads.
  Start();
  std::vector<CategoryRecord> replaced = kCategories;
  // Element 2 is Length in the file's order; the list index for it below is 1 because the list is
  // sorted.
  replaced[2].units = {Unit("inch|inches", 0.0254), Unit("mile(s)", 1609.344)};
  WriteDataFile(replaced);
  input_->CatList.SetItemIndex(1);  // Length
  input_->CatListChange();
  ASSERT_EQ(input_->ItemList.Count(), 2);
  EXPECT_EQ(input_->ItemList.Item(0), "inches");
  EXPECT_EQ(input_->ItemList.Item(1), "miles");
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(InputWindow, ADamagedSkinIsReportedAndTheWindowIsStillPainted) {
  TestSkin damaged = StandardTestSkin();
  damaged.input[1].lengthOverride = 0;  // the menu button may not borrow
  WriteSkin(damaged);
  Start();
  ASSERT_FALSE(boxes_.boxes.empty());
  EXPECT_NE(boxes_.boxes[0].text.find("The skin file is damaged"), std::string::npos);
  EXPECT_NE(boxes_.boxes[0].text.find("the input window's menu button"), std::string::npos) << boxes_.boxes[0].text;
  EXPECT_EQ(boxes_.boxes[0].helpContext, 4);
  EXPECT_FALSE(input_->Image1.Picture().Empty());
  EXPECT_EQ(input_->CatList.Count(), 3);  // and usable
}

TEST_F(InputWindow, ADamagedSkinIsReportedInTheUsersWords) {
  TestSkin damaged = StandardTestSkin();
  damaged.output[5].lengthOverride = 0;  // the Back button may not borrow
  WriteSkin(damaged);
  Start();
  ASSERT_FALSE(boxes_.boxes.empty());
  // The damage is at entry 5, but the user is told which button it is and in which window.
  EXPECT_NE(boxes_.boxes.back().text.find("the output window's Back button"), std::string::npos)
      << boxes_.boxes.back().text;
  EXPECT_EQ(input_->CButton.accessibleName(), "Close");
}

TEST_F(InputWindow, WithoutAnySkinFileTheBuiltInSkinPaintsTheWindows) {
  // Removes the skin SetUp wrote. A missing default is reported, yet the windows still get their
  // pictures and glyphs from the skin built into the program.
  std::filesystem::remove(folder_ / "default.kcs");
  Start();
  ASSERT_FALSE(boxes_.boxes.empty());
  EXPECT_NE(boxes_.boxes[0].text.find("Cannot open file"), std::string::npos);
  EXPECT_EQ(input_->Image1.Picture().Width(), 263);  // the built-in default skin's background
  EXPECT_EQ(output_->Image1.Picture().Width(), 263);
  EXPECT_EQ(preferences_->Image1.Picture().Width(), 344);
  EXPECT_FALSE(preferences_->Detect.Glyph().Empty());
  EXPECT_FALSE(input_->Button1.Glyph().Empty());
}

}  // namespace
}  // namespace kuc::test
