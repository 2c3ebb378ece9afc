// The glyph button: which half shows, stretching with one colour replaced, one-image glyphs, the caption,
// and hover tracking with the one process-wide timer.
#include "converter/controls/glyph_button.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "platform/ui/desktop.h"
#include "tests/support/render.h"

namespace kuc::controls {
namespace {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGreen = 0xFF00FF00;

// A glyph whose left columns (up to split) are one colour and the rest another.
ui::TBitmap TwoColourGlyph(int width, int height, int split, QRgb left, QRgb right) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, x < split ? left : right);
  }
  return ui::TBitmap(image);
}

struct ButtonOnStage {
  test::Stage stage{100, 60};
  TColStyleSpeed button{&stage};
  ButtonOnStage() {
    button.SetNumGlyphs(2);
    button.SetBounds(10, 10, 20, 10);
  }
  QRgb At(int x, int y) { return test::Render(stage).pixel(10 + x, 10 + y); }
};

TEST(TColStyleSpeed, A29PixelGlyphSplitsAtColumn14) {
  ButtonOnStage on;
  on.button.SetGlyph(TwoColourGlyph(29, 10, 14, kRed, kBlue));
  on.button.SetAutoSize(true);
  const QImage picture = test::Render(on.stage);
  EXPECT_EQ(on.button.Width(), 14);
  EXPECT_EQ(picture.pixel(10, 10), kRed);
  EXPECT_EQ(picture.pixel(23, 19), kRed);  // the released image is all of columns 0-13
  EXPECT_EQ(picture.pixel(24, 10), test::kBackground);

  on.button.SetDown(true);  // pinned to the pressed image: columns 14-28
  EXPECT_EQ(on.At(0, 0), kBlue);
  EXPECT_EQ(on.At(13, 9), kBlue);
}

TEST(TColStyleSpeed, StretchesTheImageOverTheButtonAndReplacesOneColourExactly) {
  ButtonOnStage on;
  QImage glyph(4, 2, QImage::Format_RGB32);
  glyph.fill(kRed);
  glyph.setPixel(1, 1, 0xFFFE0000);  // almost red
  on.button.SetGlyph(ui::TBitmap(glyph));
  on.button.SetBounds(10, 10, 20, 10);
  EXPECT_EQ(on.At(0, 0), kRed);  // red stays red while find and replace are both black
  on.button.SetCol2Find(ui::clRed);
  on.button.SetCol2Replace(ui::clBlue);
  const QImage picture = test::Render(on.stage);
  EXPECT_EQ(picture.pixel(10, 10), kBlue);
  EXPECT_EQ(picture.pixel(19, 14), kBlue);        // left half of the 2-pixel image, stretched ten times
  EXPECT_EQ(picture.pixel(20, 15), 0xFFFE0000u);  // its almost-red pixel, stretched too, unchanged
  EXPECT_EQ(picture.pixel(29, 19), 0xFFFE0000u);
}

TEST(TColStyleSpeed, AOneImageGlyphIsCentredAndShiftedWhilePressed) {
  ButtonOnStage on;
  on.button.SetNumGlyphs(1);
  on.button.SetGlyph(TwoColourGlyph(4, 4, 4, kGreen, kGreen));
  on.button.SetBounds(10, 10, 10, 10);
  on.button.SetCol2Find(ui::clRed);  // no replacement for one-image glyphs (the glyph has no red anyway)
  EXPECT_EQ(on.At(3, 3), kGreen);
  EXPECT_EQ(on.At(2, 3), test::kBackground);
  EXPECT_EQ(on.At(6, 6), kGreen);
  on.button.SetDown(true);
  EXPECT_EQ(on.At(3, 3), test::kBackground);
  EXPECT_EQ(on.At(4, 4), kGreen);
  EXPECT_EQ(on.At(7, 7), kGreen);
  EXPECT_EQ(on.button.Width(), 10);  // never resized
}

TEST(TColStyleSpeed, AnEmptyGlyphDrawsNothingNotEvenTheCaption) {
  ButtonOnStage on;
  on.button.SetCaption("OK");
  const QImage picture = test::Render(on.stage);
  for (int y = 10; y < 20; ++y) {
    for (int x = 10; x < 30; ++x) ASSERT_EQ(picture.pixel(x, y), test::kBackground);
  }
}

TEST(TColStyleSpeed, UpPinnedShowsReleasedWhileHeldAndStillClicks) {
  ButtonOnStage on;
  on.button.SetGlyph(TwoColourGlyph(40, 10, 20, kRed, kBlue));
  on.button.SetUp(true);
  int clicks = 0;
  on.button.OnClick = [&] { ++clicks; };
  QTest::mousePress(&on.button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(on.At(5, 5), kRed);
  QTest::mouseRelease(&on.button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);

  on.button.SetUp(false);
  QTest::mousePress(&on.button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(on.At(5, 5), kBlue);  // held down: the pressed image
  QTest::mouseRelease(&on.button, Qt::LeftButton, {}, QPoint(5, 5));
}

class Hover : public ::testing::Test {
 protected:
  void SetUp() override {
    stage_.move(0, 0);
    stage_.show();
    first_->SetBounds(10, 10, 20, 10);
    second_->SetBounds(50, 10, 20, 10);
  }
  void TearDown() override { stage_.hide(); }

  void MoveOver(TColStyleSpeed& button, QPoint at) {
    desktop_.cursorPos = button.mapToGlobal(at);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(desktop_.cursorPos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&button, &move);
  }

  ui::ManualClock clock_;
  ui::DesktopRecorder desktop_;
  test::Stage stage_{100, 40};
  std::unique_ptr<TColStyleSpeed> first_ = std::make_unique<TColStyleSpeed>(&stage_);
  std::unique_ptr<TColStyleSpeed> second_ = std::make_unique<TColStyleSpeed>(&stage_);
};

TEST_F(Hover, OneButtonAtATimeIsTrackedByTheSharedTimer) {
  int enters = 0;
  int exits = 0;
  first_->OnMouseEnter = [&] { ++enters; };
  first_->OnMouseExit = [&] { ++exits; };
  MoveOver(*first_, QPoint(5, 5));
  EXPECT_EQ(HotButton(), first_.get());
  EXPECT_TRUE(HoverTimer().Enabled());
  EXPECT_EQ(HoverTimer().Interval(), 125);
  EXPECT_EQ(enters, 1);

  MoveOver(*second_, QPoint(5, 5));  // the first leaves before the second enters
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(first_->MouseIn());
  EXPECT_EQ(HotButton(), second_.get());

  desktop_.cursorPos = QPoint(95, 35);  // the timer finds the pointer elsewhere
  clock_.Advance(125);
  EXPECT_EQ(HotButton(), nullptr);
  EXPECT_FALSE(HoverTimer().Enabled());
}

TEST_F(Hover, AButtonHeldWhileThePointerLeavesSpringsBackWithoutAClick) {
  int clicks = 0;
  first_->OnClick = [&] { ++clicks; };
  MoveOver(*first_, QPoint(5, 5));
  QTest::mousePress(first_.get(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(first_->State(), ui::TButtonState::Down);
  desktop_.cursorPos = QPoint(95, 35);
  clock_.Advance(125);
  EXPECT_EQ(first_->State(), ui::TButtonState::Up);
  QTest::mouseRelease(first_.get(), Qt::LeftButton, {}, QPoint(60, 5));
  EXPECT_EQ(clicks, 0);
}

TEST_F(Hover, NothingIsTrackedWhileAnotherProgramIsActiveAndDestroyingTheHotButtonStopsTheTimer) {
  desktop_.active = false;
  MoveOver(*first_, QPoint(5, 5));
  EXPECT_EQ(HotButton(), nullptr);
  EXPECT_FALSE(HoverTimer().Enabled());

  desktop_.active = true;
  MoveOver(*first_, QPoint(5, 5));
  EXPECT_EQ(HotButton(), first_.get());
  first_.reset();
  EXPECT_EQ(HotButton(), nullptr);
  EXPECT_FALSE(HoverTimer().Enabled());
}

}  // namespace
}  // namespace kuc::controls

namespace kuc::controls {
namespace {

// A tab-stop button on an active window: its mark, its keys, and the mouse that never takes the focus.
struct FocusableButton {
  test::Stage stage{100, 60};
  TColStyleSpeed button{&stage};
  int clicks = 0;
  FocusableButton() {
    button.SetNumGlyphs(2);
    button.SetBounds(10, 10, 40, 20);
    button.SetTabStop(true);
    button.OnClick = [this] { ++clicks; };
    stage.show();
    stage.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&stage));
  }
};

TEST(TColStyleSpeed, AFocusedButtonShowsBlackAndWhiteDotsOverAnyPicture) {
  for (const QRgb face : {kRed, 0xFF000000u, 0xFFFFFFFFu, 0xFF808080u}) {
    FocusableButton on;
    on.button.SetGlyph(TwoColourGlyph(80, 20, 40, face, face));
    on.button.clearFocus();  // the window's activation gave it to its only tab stop
    const QImage unfocused = test::Render(on.stage);
    on.button.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(on.button.hasFocus());
    const QImage focused = test::Render(on.stage);
    // The mark runs two pixels inside the edge, dots of black and white in turn; the rest is the picture.
    const int top = 10 + 2;
    std::string row;
    for (int x = 10 + 2; x < 10 + 8; ++x) {
      const QRgb pixel = focused.pixel(x, top);
      row += pixel == 0xFF000000u ? '#' : pixel == 0xFFFFFFFFu ? 'W' : 'o';
    }
    EXPECT_TRUE(row == "#W#W#W" || row == "W#W#W#") << std::hex << face << ": " << row;
    EXPECT_EQ(unfocused.pixel(12, top), face);
    EXPECT_EQ(focused.pixel(20, 20), face);  // inside the mark
    EXPECT_EQ(focused.pixel(11, 11), face);  // outside it
    on.button.clearFocus();
    EXPECT_EQ(test::Render(on.stage), unfocused);
  }
}

TEST(TColStyleSpeed, SpaceClicksOnItsReleaseEnterAtOnceAndAClickTakesNoFocus) {
  FocusableButton on;
  on.button.SetGlyph(TwoColourGlyph(80, 20, 40, kRed, kBlue));
  on.button.clearFocus();
  QTest::mouseClick(&on.button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(on.clicks, 1);
  EXPECT_FALSE(on.button.hasFocus());

  on.button.setFocus(Qt::TabFocusReason);
  QTest::keyPress(&on.button, Qt::Key_Space);
  EXPECT_EQ(on.button.State(), ui::TButtonState::Down);
  EXPECT_EQ(test::Render(on.stage).pixel(20, 20), kBlue);  // held down: the pressed image
  QTest::keyPress(&on.button, Qt::Key_Space, {}, -1);      // the key's repeat presses nothing more
  EXPECT_EQ(on.clicks, 1);
  QTest::keyRelease(&on.button, Qt::Key_Space);
  EXPECT_EQ(on.clicks, 2);
  EXPECT_EQ(on.button.State(), ui::TButtonState::Up);
  QTest::keyClick(&on.button, Qt::Key_Return);
  QTest::keyClick(&on.button, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(on.clicks, 4);
  QTest::keyClick(&on.button, Qt::Key_Return, Qt::ControlModifier);  // not plain: on to the window
  EXPECT_EQ(on.clicks, 4);

  // Space held while the focus goes elsewhere presses nothing; a disabled button takes no key.
  QTest::keyPress(&on.button, Qt::Key_Space);
  on.button.clearFocus();
  QTest::keyRelease(&on.button, Qt::Key_Space);
  EXPECT_EQ(on.clicks, 4);
  EXPECT_EQ(on.button.State(), ui::TButtonState::Up);
  on.button.SetEnabled(false);
  QTest::keyClick(&on.button, Qt::Key_Return);
  EXPECT_EQ(on.clicks, 4);

  on.button.SetEnabled(true);
  on.button.SetTabStop(false);
  EXPECT_EQ(on.button.focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace kuc::controls
