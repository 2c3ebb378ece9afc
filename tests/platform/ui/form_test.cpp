// Windows: borderless with an exact client size, modal showing with a result, minimising with and
// without a taskbar button.
#include "ui/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "ui/application.h"
#include "ui/timer.h"

namespace kuc::ui {
namespace {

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
  EXPECT_EQ(delivered, "d");  // both wait for the activation's press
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

TEST(TForm, ShowModalReturnsTheResultThatClosedIt) {
  TForm form;
  form.SetClientSize(100, 100);
  QTimer::singleShot(0, [&] { form.SetModalResult(TModalResult::OK); });
  EXPECT_EQ(form.ShowModal(), TModalResult::OK);
  EXPECT_FALSE(form.Showing());
  QTimer::singleShot(0, [&] { form.Close(); });
  EXPECT_EQ(form.ShowModal(), TModalResult::Cancel);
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
  EXPECT_EQ(shows, 1);              // the same showing goes on
  first.Hide();
}

}  // namespace
}  // namespace kuc::ui
