// Windows: borderless with an exact client size, modal showing with a result, the keyboard staying with
// the focused control through clicks, menus and modal windows, minimising with and without a taskbar
// button.
#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/edit.h"
#include "platform/ui/first_paint.h"
#include "platform/ui/image.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/speed_button.h"
#include "platform/ui/timer.h"

namespace kuc::ui {
namespace {

TEST(WindowClass, EachProgramOfTheSuiteHasItsOwn) {
  struct Row {
    const char* path;
    const char* windowClass;
  };
  const Row rows[] = {
      {"/opt/kavrin/Kavrin_UC.exe", "Kavrin_UC"},
      {"/media/cd/install.exe", "install"},
      {"C:\\Kavrin\\Remover.EXE", "Remover"},
      {"Breva_reg.exe", "Breva_reg"},
      {"/work/build/bin/kcs", "kcs"},
      {".exe", ".exe"},
      {"", "Kavrin_UC"},
  };
  for (const Row& row : rows) EXPECT_EQ(WindowClassOf(row.path), row.windowClass) << row.path;
  // This program's windows carry its own file's name.
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "ui_test");
}

TEST(TForm, IsBorderlessWithItsExactClientSize) {
  TForm form;
  form.SetClientSize(263, 83);
  form.Show();
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(form.size(), QSize(263, 83));
  form.Hide();
}

// An activation waits for the press that caused it (or a moment); the notices keep their order.
TEST(TApplication, ActivationNoticesWaitForTheirPressAndKeepTheirOrder) {
  ManualClock clock;
  std::string delivered;
  Application().DeliverNotice([&] { delivered += "d"; }, false);
  QApplication::processEvents();
  EXPECT_EQ(delivered, "d");  // a deactivation follows the event at once

  Application().DeliverNotice([&] { delivered += "A"; }, true);
  Application().DeliverNotice([&] { delivered += "D"; }, false);
  QApplication::processEvents();
  EXPECT_EQ(delivered, "d");                      // both wait for the activation's press
  clock.Advance(TApplication::kActivationGrace);  // none came
  EXPECT_EQ(delivered, "dAD");

  TForm form;
  form.SetClientSize(50, 50);
  form.Show();
  Application().DeliverNotice([&] { delivered += "P"; }, true);
  QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(delivered, "dAD");  // the press is handled first
  QApplication::processEvents();
  EXPECT_EQ(delivered, "dADP");
  QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(5, 5));
  form.Hide();
}

// A control that counts its paints.
class PaintCounter : public QWidget {
 public:
  PaintCounter(QWidget* parent, int& paints) : QWidget(parent), paints_(paints) {}

  std::function<void()> OnFirstPaint;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (++paints_ == 1 && OnFirstPaint) OnFirstPaint();
  }

 private:
  int& paints_;
};

// Start-up work for after the first window's paint: run once, after the paint and the repaints that follow
// it at once; for a window not painted (never shown), after a moment instead; never for a window already
// gone.
TEST(AfterFirstPaint, RunsOnceAfterThePaintOrAfterAMomentAndNeverForAWindowGone) {
  TForm shown;
  shown.SetClientSize(80, 40);
  int paints = 0;
  std::vector<int> paintsSeenByWork;
  AfterFirstPaint(shown, [&] { paintsSeenByWork.push_back(paints); });
  PaintCounter child(&shown, paints);
  child.setGeometry(0, 0, 80, 40);
  shown.Show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !paintsSeenByWork.empty(); }, 2000));
  EXPECT_GE(paintsSeenByWork.front(), 1);  // the window's controls were painted first
  shown.update();
  QTest::qWait(600);
  EXPECT_EQ(paintsSeenByWork.size(), 1u);

  // A control repainted right after the first paint (as a field selects its text when the window
  // becomes active) is painted before the work holds the program.
  TForm activated;
  activated.SetClientSize(80, 40);
  int activatedPaints = 0;
  int paintsBeforeWork = 0;
  AfterFirstPaint(activated, [&] { paintsBeforeWork = activatedPaints; });
  PaintCounter field(&activated, activatedPaints);
  field.setGeometry(0, 0, 80, 40);
  field.OnFirstPaint = [&] { field.update(); };
  activated.Show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return paintsBeforeWork > 0; }, 2000));
  EXPECT_EQ(paintsBeforeWork, 2);

  TForm hidden;
  bool ranForHidden = false;
  AfterFirstPaint(hidden, [&] { ranForHidden = true; });
  QApplication::processEvents();
  EXPECT_FALSE(ranForHidden);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ranForHidden; }, 2000));

  bool ranForGone = false;
  {
    TForm gone;
    AfterFirstPaint(gone, [&] { ranForGone = true; });
  }
  QTest::qWait(600);
  EXPECT_FALSE(ranForGone);
}

TEST(TForm, ShowModalReturnsTheResultThatClosedIt) {
  TForm form;
  form.SetClientSize(100, 100);
  QTimer::singleShot(0, [&] { form.SetModalResult(TModalResult::OK); });
  EXPECT_EQ(form.ShowModal(), TModalResult::OK);
  EXPECT_FALSE(form.Showing());
  QTimer::singleShot(0, [&] { form.Close(); });
  EXPECT_EQ(form.ShowModal(), TModalResult::Cancel);
}

TEST(TForm, AModalWindowGivesTheActivationBackToTheWindowThatHadIt) {
  // With no window manager to pick one, the keyboard would otherwise go nowhere.
  TForm owner;
  owner.SetClientSize(100, 100);
  owner.Show();
  owner.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &owner);
  TForm dialog;
  dialog.SetClientSize(50, 50);
  QTimer::singleShot(0, [&] {
    dialog.activateWindow();
    QApplication::processEvents();
    dialog.SetModalResult(TModalResult::OK);
  });
  dialog.ShowModal();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &owner);
  owner.Hide();
}

// A window with a field that has the keyboard, a glyph button and a picture, as the converter's are.
class Keyboard : public ::testing::Test {
 protected:
  Keyboard() {
    form_.SetClientSize(200, 100);
    picture_.SetBounds(0, 0, 200, 100);
    button_.SetBounds(4, 2, 20, 13);
    field_.SetBounds(10, 30, 100, 20);
    form_.Show();
    form_.activateWindow();
    QApplication::processEvents();
    field_.setFocus(Qt::MouseFocusReason);
  }
  ~Keyboard() override { form_.Hide(); }

  TForm form_;
  TImage picture_{&form_};
  TSpeedButton button_{&form_};
  TEdit field_{&form_};
};

TEST_F(Keyboard, AClickOnAGlyphButtonOrThePictureLeavesItWithTheFocusedControl) {
  ASSERT_EQ(QApplication::focusWidget(), &field_);
  QTest::mouseClick(&button_, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(QApplication::focusWidget(), &field_);
  QTest::mouseClick(&picture_, Qt::LeftButton, {}, QPoint(150, 80));
  EXPECT_EQ(QApplication::focusWidget(), &field_);
}

TEST_F(Keyboard, GoesBackToTheFocusedControlWhenTheMenuOpenedByAGlyphButtonCloses) {
  TPopupMenu menu;
  menu.Add("Help1", "&Help...");
  button_.OnClick = [&] { menu.Popup(form_.mapToGlobal(QPoint(4, 15))); };
  QTimer::singleShot(0, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
  });
  QTest::mouseClick(&button_, Qt::LeftButton, {}, QPoint(5, 5));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), &field_);
}

TEST_F(Keyboard, GoesBackToTheFocusedControlWhenAModalWindowOpenedByAGlyphButtonCloses) {
  TForm dialog;
  dialog.SetClientSize(50, 50);
  TEdit other{&dialog};
  button_.OnClick = [&] { dialog.ShowModal(); };
  QTimer::singleShot(0, [&] {
    dialog.activateWindow();
    QApplication::processEvents();
    dialog.SetModalResult(TModalResult::Cancel);
  });
  QTest::mouseClick(&button_, Qt::LeftButton, {}, QPoint(5, 5));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), &field_);
}

TEST(TApplication, MinimisingWithoutATaskbarButtonHidesEveryWindowUntilRestored) {
  TForm first;
  TForm second;
  first.SetClientSize(50, 50);
  second.SetClientSize(50, 50);
  int shows = 0;
  first.OnShow = [&] { ++shows; };
  first.Show();
  EXPECT_EQ(shows, 1);
  Application().Minimize();
  Application().SetTaskbarButtonVisible(false);
  EXPECT_FALSE(first.isVisible());
  EXPECT_FALSE(second.isVisible());
  Application().SetTaskbarButtonVisible(true);
  Application().Restore();
  EXPECT_TRUE(first.isVisible());
  EXPECT_FALSE(second.isVisible());  // it was not shown before
  EXPECT_EQ(shows, 1);               // the same showing goes on
  first.Hide();
}

}  // namespace
}  // namespace kuc::ui
