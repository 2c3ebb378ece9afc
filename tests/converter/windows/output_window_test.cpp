// The output window: the list and its scroll bar, copying a line, going back, borrowed pictures and a
// background larger than the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include "platform/ui/application.h"
#include "tests/converter/windows/converter_fixture.h"
#include "tests/support/file_contents.h"

namespace kuc::test {
namespace {

class OutputWindow : public ConverterFixture {
 protected:
  void SetUp() override {
    data::CategoryRecord length{"Length", {Unit("metre(s)"), Unit("feet and inches", 0.3048, 0, "~ ft # in")}};
    length.units[1].subUnitFactor = 12;
    WriteDataFile({CategoryOf("Eight", 8), CategoryOf("Eleven", 11), CategoryOf("Fourty", 40), CategoryOf("Ten", 10),
                   CategoryOf("Twentyfive", 25), length});
    WriteSkin(StandardTestSkin());
  }
  // Category places in the sorted list.
  static constexpr int kEight = 0, kEleven = 1, kFourty = 2, kLength = 3, kTen = 4, kTwentyfive = 5;

  void Back() { output_->Button1Click(); }
};

TEST_F(OutputWindow, TenLinesNeedNoScrollBarAndElevenDo) {
  Start();
  Convert(1, kTen, 0);
  EXPECT_EQ(output_->ListLab1.Captions().size(), 10u);
  EXPECT_FALSE(output_->ScrollBar1.Enabled());
  Back();
  Convert(1, kEleven, 0);
  EXPECT_TRUE(output_->ScrollBar1.Enabled());
  EXPECT_EQ(output_->ScrollBar1.Max(), 1);
  output_->ScrollBar1.triggerAction(QAbstractSlider::SliderPageStepAdd);  // a large-change click
  EXPECT_EQ(output_->ScrollBar1.Position(), 1);
  EXPECT_EQ(output_->ListLab1.TopItem(), 1);
}

// The wheel over the list and Page Up/Page Down move the list through its scroll bar, within its range.
TEST_F(OutputWindow, TheWheelAndThePageKeysScrollTheListThroughItsScrollBar) {
  Start();
  Convert(1, kFourty, 0);
  // The wheel over a control that does not scroll by itself reaches the window (only a turn of the real
  // wheel travels up from the control, so the window is handed the event at the control's place).
  const auto turn = [&](QWidget& over, int delta) {
    const QPointF at = QRectF(over.geometry()).center();
    QWheelEvent wheel(at, output_->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(output_, &wheel);
  };
  turn(output_->ListLab1, -120);  // one notch towards the user: three lines down
  EXPECT_EQ(output_->ScrollBar1.Position(), 3);
  EXPECT_EQ(output_->ListLab1.TopItem(), 3);
  turn(output_->ListLab1, -60);  // half a notch from a fine wheel: nothing yet, then the other half
  EXPECT_EQ(output_->ScrollBar1.Position(), 3);
  turn(output_->ListLab1, -60);
  EXPECT_EQ(output_->ScrollBar1.Position(), 6);
  turn(output_->ListLab1, 120 * 5);
  EXPECT_EQ(output_->ScrollBar1.Position(), 0);  // held within the range
  turn(output_->Label1, -120);                   // over the sentence: nothing
  EXPECT_EQ(output_->ScrollBar1.Position(), 0);

  // A page moves the view and the selected line together, so that Enter copies a line that is shown.
  ASSERT_EQ(output_->ListLab1.ItemIndex(), 0);
  QTest::keyClick(output_, Qt::Key_PageDown);
  EXPECT_EQ(output_->ScrollBar1.Position(), 9);
  EXPECT_EQ(output_->ListLab1.TopItem(), 9);
  EXPECT_EQ(output_->ListLab1.ItemIndex(), 9);
  for (int i = 0; i < 5; ++i) QTest::keyClick(output_, Qt::Key_PageDown);
  EXPECT_EQ(output_->ScrollBar1.Position(), 30);
  EXPECT_EQ(output_->ListLab1.ItemIndex(), 39);  // the last line, where the view can go no further
  QTest::keyClick(output_, Qt::Key_PageUp);
  EXPECT_EQ(output_->ScrollBar1.Position(), 21);
  EXPECT_EQ(output_->ListLab1.ItemIndex(), 30);

  Back();
  Convert(1, kTen, 0);  // ten lines: nothing to scroll
  turn(output_->ListLab1, -120);
  QTest::keyClick(output_, Qt::Key_PageDown);
  EXPECT_EQ(output_->ScrollBar1.Position(), 0);
  EXPECT_EQ(output_->ListLab1.TopItem(), 0);
  EXPECT_EQ(output_->ListLab1.ItemIndex(), 9);
}

TEST_F(OutputWindow, EscapeGoesBackAndF1OpensTheWindowsHelp) {
  std::vector<int> contexts;
  ui::Application().SetHelpHandler([&](const std::string&, int context) { contexts.push_back(context); });
  Start();
  QTest::keyClick(input_, Qt::Key_F1);
  Convert(1, kTen, 0);
  QTest::keyClick(output_, Qt::Key_F1);
  QTest::keyClick(&output_->ScrollBar1, Qt::Key_F1);  // in a control of the window: the window's context
  EXPECT_EQ(contexts, (std::vector<int>{1, 2, 2}));
  QTest::keyClick(output_, Qt::Key_Escape);
  EXPECT_FALSE(output_->isVisible());
  EXPECT_TRUE(input_->isVisible());
  ui::Application().SetHelpHandler(nullptr);
}

TEST_F(OutputWindow, TheScrollPositionCarriesOverWithinTheNewMaximum) {
  Start();
  Convert(1, kFourty, 0);
  output_->ScrollBar1.SetPosition(20);
  EXPECT_EQ(output_->ListLab1.TopItem(), 20);
  Back();
  Convert(1, kTwentyfive, 0);
  EXPECT_EQ(output_->ScrollBar1.Position(), 15);
  EXPECT_EQ(output_->ListLab1.TopItem(), 15);
  output_->ScrollBar1.SetPosition(5);
  Back();
  Convert(1, kEight, 0);
  EXPECT_FALSE(output_->ScrollBar1.Enabled());
  EXPECT_EQ(output_->ScrollBar1.Position(), 0);
  EXPECT_EQ(output_->ListLab1.TopItem(), 0);
}

TEST_F(OutputWindow, OnlyTheIconColumnOfALineCopiesIt) {
  Start();
  Convert(3, kEleven, 0);
  output_->ScrollBar1.SetPosition(1);
  // Scrolled by one, the third visible row is unit 3: 3 / 4 of the quantity 3.
  const int thirdVisible = 2 + 2 * 13 + 5;
  output_->ListLab1MouseUp(10, thirdVisible);
  EXPECT_EQ(desktop_.clipboard, "0.75 unit 3");
  desktop_.clipboard.clear();
  output_->ListLab1MouseUp(11, thirdVisible);
  EXPECT_EQ(desktop_.clipboard, "");
  output_->ListLab1MouseUp(5, 2 + 9 * 13 + 5);  // the tenth row: the last line
  EXPECT_EQ(desktop_.clipboard, "0.27273 unit 10");
  desktop_.clipboard.clear();
  output_->ListLab1MouseUp(5, 2 + 10 * 13 + 5);  // the eleventh row: below the last line
  EXPECT_EQ(desktop_.clipboard, "");
}

TEST_F(OutputWindow, ACompoundLineCopiesItsTextAsShown) {
  Start();
  Convert(1.6002f, kLength, 0);
  output_->ListLab1MouseUp(3, 2 + 13 + 5);
  EXPECT_EQ(desktop_.clipboard, "5 ft 3 in");
}

TEST_F(OutputWindow, BackShowsTheInputWindowInTheOutputWindowsPlace) {
  Start();
  Convert(1, kTen, 0);
  output_->move(123, 45);
  Back();
  EXPECT_FALSE(output_->isVisible());
  EXPECT_TRUE(input_->isVisible());
  EXPECT_EQ(input_->pos(), QPoint(123, 45));
  EXPECT_EQ(input_->CatList.Text(), "Ten");  // as the user left it
}

TEST_F(OutputWindow, BorrowsTheInputWindowsHeaderButtons) {
  TestSkin skin = StandardTestSkin();
  for (int i = 1; i <= 3; ++i) skin.output[static_cast<std::size_t>(i)].lengthOverride = 0;
  WriteSkin(skin);
  Start();
  EXPECT_TRUE(boxes_.boxes.empty());
  EXPECT_TRUE(output_->QButton.Glyph() == input_->QButton.Glyph());
  EXPECT_TRUE(output_->MinButton.Glyph() == input_->MinButton.Glyph());
  EXPECT_TRUE(output_->CButton.Glyph() == input_->CButton.Glyph());
  EXPECT_EQ(output_->CButton.Width(), 14);
}

// A conversion asked for before the input window's first picture is complete (the output window's
// creation waits for it at start-up) makes the output window first, painted from the skin.
TEST_F(OutputWindow, AConversionBeforeTheStartUpsSecondStepMakesTheWindowFirst) {
  StartAsTheProgramDoes();
  ASSERT_FALSE(output_->Created());
  Convert(1, kTen, 0);
  EXPECT_TRUE(output_->Created());
  EXPECT_TRUE(output_->isVisible());
  EXPECT_EQ(output_->Image1.Picture().Pixel(5, 40), 0x0040C080u);
  EXPECT_EQ(output_->ListLab1.Captions().size(), 10u);
  // The second step then finds it made, makes the preferences window and lets the start-up's files go.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state_.startup.has_value(); }, 2000));
  EXPECT_TRUE(windows_->Preferences().Created());
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(OutputWindow, ABackgroundLargerThanTheWindowIsCutOff) {
  TestSkin skin = StandardTestSkin();
  skin.output[0].width = 300;
  skin.output[0].height = 260;
  skin.output[0].left = 30;  // ignored: the background fills the window
  WriteSkin(skin);
  Start();
  EXPECT_EQ(output_->size(), QSize(263, 229));
  EXPECT_EQ(output_->Image1.geometry(), QRect(0, 0, 263, 229));
}

TEST_F(OutputWindow, AReadErrorShowsTheWindowWithItsSentenceAndNoLines) {
  Start();
  std::vector<std::byte> damaged = DataFileBytes({CategoryOf("Ten", 10)});
  damaged[0] = std::byte{'X'};
  WriteDataFile({});
  WriteBytes(folder_ / "datafile.kcd", damaged);
  input_->Button1Click();
  EXPECT_TRUE(output_->isVisible());
  EXPECT_TRUE(output_->ListLab1.Captions().empty());
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text, "Invalid data file.  Please download an update.");
}

}  // namespace
}  // namespace kuc::test
