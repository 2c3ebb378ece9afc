// The quantity field: typing, limits, the arrow keys, the editor switch, clipboard rules, the arrows'
// layout and their automatic repeat.
#include "converter/controls/decimal_spin_edit.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

#include "platform/ui/desktop.h"
#include "tests/support/render.h"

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
  QTest::keyClick(&field_, Qt::Key_Return);  // Enter types nothing and goes on to the window, unrefused
  EXPECT_EQ(desktop_.beeps, 2);
  EXPECT_EQ(field_.Text(), "12.53");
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
      {-273, 1000, "-300", "-272.00"}, {0, 100, "-5", "-5"},     {0, 100, "150", "99.00"},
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
  // A pasted text that is no number is not turned into one the user never typed (MinValue + 1).
  field_.SetMinValue(-273);
  field_.SetMaxValue(1000);
  for (const char* pasted : {"abc", "1e400", "", "-"}) {
    field_.SetText(pasted);
    Leave();
    EXPECT_EQ(field_.Text(), pasted);
    EXPECT_FALSE(field_.TypedValue());
  }
  field_.SetText("1e3");
  EXPECT_EQ(field_.TypedValue(), 1000.0);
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

// Every way text enters the field goes through its filter: keys with any modifier, an input method's
// commits, the primary selection pasted by a middle click.
TEST_F(Field, KeysWithModifiersInputMethodsAndTheSelectionGoThroughTheFilter) {
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&field_, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&field_, &up);
  };
  field_.SetValue(0);
  field_.setFocus();
  QTest::keyClick(&field_, Qt::Key_End);
  press(Qt::Key_A, Qt::AltModifier, "a");  // as X sends Alt+A: the letter, with the modifier
  press(Qt::Key_B, Qt::AltModifier, "b");
  press(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, "c");
  press(Qt::Key_E, Qt::AltModifier | Qt::ShiftModifier, QString::fromUtf8("\xE2\x82\xAC"));  // AltGr+E: a euro sign
  press(Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xE2\x86\x92"));  // no character of Windows-1252
  EXPECT_EQ(field_.Text(), "0.00");
  EXPECT_EQ(desktop_.beeps, 5);
  press(Qt::Key_5, Qt::AltModifier, "5");  // an Alt key that no shortcut takes types nothing, a digit too
  EXPECT_EQ(field_.Text(), "0.00");
  EXPECT_EQ(desktop_.beeps, 6);
  press(Qt::Key_5, Qt::ControlModifier | Qt::AltModifier, "5");  // AltGr where it is Ctrl+Alt: it types
  EXPECT_EQ(field_.Text(), "0.005");
  press(Qt::Key_Left, Qt::NoModifier, "");
  press(Qt::Key_Delete, Qt::NoModifier, "\x7F");  // Delete types nothing: the edit deletes, no beep
  EXPECT_EQ(field_.Text(), "0.00");
  EXPECT_EQ(desktop_.beeps, 6);
  press(Qt::Key_5, Qt::NoModifier, "5");
  EXPECT_EQ(field_.Text(), "0.005");

  QInputMethodEvent commit;
  commit.setCommitString("7a.8");  // the second separator is refused as if typed
  QApplication::sendEvent(&field_, &commit);
  EXPECT_EQ(field_.Text(), "0.00578");
  EXPECT_EQ(desktop_.beeps, 8);

  field_.SetText("1");
  desktop_.primarySelection = "2x3";
  QTest::mouseClick(&field_, Qt::MiddleButton, {}, QPoint(20, 10));
  EXPECT_EQ(field_.Text().find_first_not_of("0123456789"), std::string::npos) << field_.Text();
  EXPECT_EQ(field_.Text().size(), 3u);
  EXPECT_EQ(desktop_.beeps, 9);
}

// With the editor disabled no path changes the text: not Ctrl+Backspace or the edit's other key
// bindings, not Alt with a digit, an input method or the primary selection.
TEST_F(Field, WithTheEditorDisabledNoKeyInputMethodOrSelectionChangesTheText) {
  field_.SetText("7.5");
  field_.SetEditorEnabled(false);
  field_.setFocus();
  QTest::keyClick(&field_, Qt::Key_End);
  QTest::keyClick(&field_, Qt::Key_Backspace, Qt::ControlModifier);
  QTest::keyClick(&field_, Qt::Key_Home);
  QTest::keyClick(&field_, Qt::Key_Delete, Qt::ControlModifier);
  QTest::keyClick(&field_, Qt::Key_K, Qt::ControlModifier);  // delete to the end of the line
  QTest::keyClick(&field_, Qt::Key_U, Qt::ControlModifier);  // delete the whole line
  QTest::keyClick(&field_, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&field_, Qt::Key_Insert, Qt::ShiftModifier);
  QKeyEvent altDigit(QEvent::KeyPress, Qt::Key_1, Qt::AltModifier, "1");
  QApplication::sendEvent(&field_, &altDigit);
  QInputMethodEvent commit;
  commit.setCommitString("3");
  QApplication::sendEvent(&field_, &commit);
  desktop_.primarySelection = "9";
  QTest::mouseClick(&field_, Qt::MiddleButton, {}, QPoint(20, 10));
  EXPECT_EQ(field_.Text(), "7.5");
  EXPECT_GE(desktop_.beeps, 4);  // the backspace, the digit, the commit, the selection
  QTest::keyClick(&field_, Qt::Key_Up);
  EXPECT_EQ(field_.Text(), "8.50");
  field_.SetEditorEnabled(true);  // and typing works again
  QTest::keyClick(&field_, Qt::Key_End);
  QTest::keyClick(&field_, Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_NE(field_.Text(), "8.50");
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
