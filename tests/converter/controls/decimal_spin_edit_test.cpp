// The quantity field: typing, limits, the arrow keys, the editor switch, clipboard rules, the arrows'
// layout and their automatic repeat.
#include "controls/decimal_spin_edit.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "support/render.h"
#include "ui/desktop.h"

namespace kuc::controls {
namespace {

class Field : public ::testing::Test {
 protected:
  explicit Field(char separator = '.') : field_(&stage_, separator) {
    field_.SetBounds(8, 24, 97, 21);
    stage_.show();
  }
  ~Field() override { stage_.hide(); }

  void Type(const std::string& text) {
    field_.SetText("");
    field_.setFocus();
    QTest::keyClicks(&field_, QString::fromStdString(text));
  }
  void Leave() {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field_, &out);
  }

  ui::DesktopRecorder desktop_;
  test::Stage stage_{263, 83};
  TFSpinEdit field_;
};

TEST_F(Field, StartsAtZeroWithTheArrowPairInsideItsRightEdge) {
  EXPECT_EQ(field_.Text(), "0");
  const QRect pair = field_.Button().geometry().translated(-field_.ClientRect().topLeft());
  EXPECT_EQ(pair, QRect(78, 0, 15, 17));  // in the field's client coordinates
  EXPECT_EQ(field_.Button().UpButton().geometry(), QRect(0, 0, 15, 8));
  EXPECT_EQ(field_.Button().DownButton().geometry(), QRect(0, 8, 15, 9));
  EXPECT_EQ(field_.MinimumHeight(), 21);
  field_.SetBounds(8, 24, 97, 12);  // too low: raised to the minimum
  EXPECT_EQ(field_.Height(), 21);
}

TEST_F(Field, HoldsTheTypedNumberAsA64BitValue) {
  Type("26.2");
  EXPECT_EQ(field_.Value(), 26.2);  // not the 32-bit 26.2000007629...
  Type("16777217");
  EXPECT_EQ(field_.Value(), 16777217.0);
  field_.SetValue(0.1);
  EXPECT_EQ(field_.Text(), "0.10");
}

TEST_F(Field, RefusesCharactersOutsideTheNumberWithABeep) {
  Type("12.5.3a");
  EXPECT_EQ(field_.Text(), "12.53");
  EXPECT_EQ(desktop_.beeps, 2);
  QTest::keyClick(&field_, Qt::Key_Return);
  EXPECT_EQ(desktop_.beeps, 3);
  QTest::keyClick(&field_, Qt::Key_Backspace);
  EXPECT_EQ(field_.Text(), "12.5");
}

class CommaField : public Field {
 protected:
  CommaField() : Field(',') {}
};

TEST_F(CommaField, UsesTheLocalesSeparatorBothWays) {
  Type("12,5,");
  EXPECT_EQ(field_.Text(), "12,5");
  EXPECT_EQ(desktop_.beeps, 1);
  EXPECT_EQ(field_.Value(), 12.5f);
  QTest::keyClick(&field_, Qt::Key_Up);
  EXPECT_EQ(field_.Text(), "13,50");
}

TEST_F(Field, LeavingTheFieldClampsOnlyValuesOutsideTheLimits) {
  struct Case {
    float min, max;
    const char* typed;
    const char* after;
  };
  const Case cases[] = {
      {-273, 1000, "-300", "-272.00"}, {0, 100, "-5", "-5"}, {0, 100, "150", "99.00"},
      {0, 100, "7.5", "7.5"},          {3, 3, "-9000", "-9000"},
  };
  for (const Case& c : cases) {
    field_.SetMinValue(c.min);
    field_.SetMaxValue(c.max);
    Type(c.typed);
    Leave();
    EXPECT_EQ(field_.Text(), c.after) << c.typed;
  }
  QTest::keyClick(&field_, Qt::Key_Up);  // from 7.5 (0 to 100 again would clamp nothing)
  EXPECT_EQ(field_.Text(), "-8999.00");
}

TEST_F(Field, StepsFromMinValueWhenTheTextIsNoNumber) {
  field_.SetMinValue(5);
  field_.SetMaxValue(100);
  field_.SetText("abc");
  QTest::keyClick(&field_, Qt::Key_Up);
  EXPECT_EQ(field_.Text(), "6.00");
  QTest::keyClick(&field_, Qt::Key_Down);
  EXPECT_EQ(field_.Text(), "6.00");  // 5 is the limit itself: one inside it
}

TEST_F(Field, WithTheEditorDisabledOnlyTheArrowsChangeTheValue) {
  field_.SetEditorEnabled(false);
  field_.SetText("7");
  field_.setFocus();
  QTest::keyClicks(&field_, "12");
  QTest::keyClick(&field_, Qt::Key_Backspace);
  QTest::keyClick(&field_, Qt::Key_Delete);
  EXPECT_EQ(field_.Text(), "7");
  EXPECT_EQ(desktop_.beeps, 3);
  QGuiApplication::clipboard()->setText("99");
  QTest::keySequence(&field_, QKeySequence::Paste);
  QTest::keySequence(&field_, QKeySequence::Cut);
  EXPECT_EQ(field_.Text(), "7");
  QTest::keyClick(&field_, Qt::Key_Up);
  EXPECT_EQ(field_.Text(), "8.00");

  field_.SetEditorEnabled(true);  // pasted text is not filtered
  field_.SetText("");
  QGuiApplication::clipboard()->setText("x1");
  QTest::keySequence(&field_, QKeySequence::Paste);
  EXPECT_EQ(field_.Text(), "x1");
}

TEST_F(Field, AReadOnlyFieldBeepsInsteadOfStepping) {
  field_.SetReadOnly(true);
  field_.StepUp();
  field_.StepDown();
  EXPECT_EQ(field_.Text(), "0");
  EXPECT_EQ(desktop_.beeps, 2);
}

TEST_F(Field, HoldingAnArrowRepeatsAfter400msThenEvery100ms) {
  ui::ManualClock clock;
  field_.clearFocus();
  TTimerSpeedButton2& up = field_.Button().UpButton();
  QTest::mousePress(&up, Qt::LeftButton, {}, QPoint(5, 4));
  clock.Advance(399);
  EXPECT_EQ(field_.Text(), "0");
  clock.Advance(1);
  EXPECT_EQ(field_.Text(), "1.00");
  clock.Advance(200);
  EXPECT_EQ(field_.Text(), "3.00");
  QTest::mouseRelease(&up, Qt::LeftButton, {}, QPoint(5, 4));  // and once more on release over it
  EXPECT_EQ(field_.Text(), "4.00");
  clock.Advance(1000);
  EXPECT_EQ(field_.Text(), "4.00");
  EXPECT_EQ(stage_.focusWidget(), &field_);  // pressing an arrow gave the field the focus
}

}  // namespace
}  // namespace kuc::controls
