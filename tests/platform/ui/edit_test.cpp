// The one-line field's AutoSelect: the whole text selected when the user enters the field (by Tab, or as
// the window's first focus), not at a click, nor when the focus comes back to it after a menu, a box or
// another window.
#include "platform/ui/edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "platform/ui/form.h"
#include "platform/ui/popup_menu.h"

namespace kuc::ui {
namespace {

class AutoSelect : public ::testing::Test {
 protected:
  AutoSelect() {
    form_.SetClientSize(200, 60);
    first_.SetBounds(5, 5, 150, 20);
    second_.SetBounds(5, 30, 150, 20);
    first_.SetText("first");
    second_.SetText("second");
  }
  ~AutoSelect() override { form_.Hide(); }

  void ShowActive() {
    form_.Show();
    form_.activateWindow();
    QApplication::processEvents();
    QApplication::processEvents();  // the selection follows Qt's own focus handling
    ASSERT_EQ(QApplication::activeWindow(), &form_);
  }
  // The focus arriving or leaving for a reason, as Qt reports it.
  static void Focus(QWidget& field, QEvent::Type type, Qt::FocusReason reason) {
    QFocusEvent event(type, reason);
    QApplication::sendEvent(&field, &event);
    QApplication::processEvents();  // the selection follows Qt's own focus handling
  }

  TForm form_;
  TEdit first_{&form_};
  TEdit second_{&form_};
};

TEST_F(AutoSelect, TheWindowsFirstFocusAndTabSelectTheWholeTextAndAClickDoesNot) {
  ShowActive();
  ASSERT_EQ(QApplication::focusWidget(), &first_);
  EXPECT_EQ(first_.selectedText(), "first");

  QTest::keyClick(&first_, Qt::Key_Tab);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), &second_);
  EXPECT_EQ(second_.selectedText(), "second");

  QTest::mouseClick(&first_, Qt::LeftButton, {}, QPoint(100, 10));
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), &first_);
  EXPECT_FALSE(first_.hasSelectedText());

  QTest::keyClick(&first_, Qt::Key_Tab);
  QTest::keyClick(&second_, Qt::Key_Backtab);  // round the controls only, never to the window itself
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), &first_);
  EXPECT_EQ(first_.selectedText(), "first");
}

TEST_F(AutoSelect, TheFocusComingBackAfterAMenuABoxOrAnotherWindowLeavesTheTextAsTheUserHadIt) {
  ShowActive();
  QTest::keyClick(&first_, Qt::Key_End);
  for (const Qt::FocusReason away : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
    Focus(first_, QEvent::FocusOut, away);
    Focus(first_, QEvent::FocusIn, away);
    EXPECT_FALSE(first_.hasSelectedText()) << away;
    EXPECT_EQ(first_.cursorPosition(), 5) << away;
  }
  // Left for another control while another window had the keyboard: coming back is an entry again.
  Focus(first_, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  Focus(first_, QEvent::FocusOut, Qt::TabFocusReason);
  Focus(first_, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  EXPECT_EQ(first_.selectedText(), "first");
}

TEST_F(AutoSelect, TypingAfterTheWindowMenuClosesAddsToTheTextInsteadOfReplacingIt) {
  // The real menu, closed with Escape, as the user does it.
  ShowActive();
  QTest::mouseClick(&first_, Qt::LeftButton, {}, QPoint(100, 10));
  QTest::keyClick(&first_, Qt::Key_End);
  QTest::keyClicks(&first_, "a");
  TPopupMenu menu;
  menu.Add("Help1", "&Help...");
  QTimer::singleShot(0, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
  });
  menu.Popup(form_.mapToGlobal(QPoint(5, 5)));
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), &first_);
  QTest::keyClicks(QApplication::focusWidget(), "b");
  EXPECT_EQ(first_.Text(), "firstab");
}

}  // namespace
}  // namespace kuc::ui
