// Remover's window offscreen: the phases run at the first tick of its timer and never again, and the
// button's caption and state follow the way the phases ended.
#include "uninstaller/remover_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "platform/ui/message_box.h"
#include "platform/ui/timer.h"
#include "tests/platform/dde/menu_sandbox.h"

namespace kuc::uninstaller {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "C:\\Program Files\\Kavrin_UC\\Remover.exe";

TEST(RemoverWindow, RunsThePhasesOnceAtTheFirstTick) {
  const test::MenuSandbox machine;
  machine.MakeFile("Program Files/Kavrin_UC/Kavrin_UC.exe", "x");
  machine.MakeFile("Program Files/Kavrin_UC/Remover.exe", "x");
  ui::ManualClock clock;
  TForm1 form(kProgram, {});
  form.Show();
  EXPECT_EQ(form.ListBox1.Count(), 0);
  EXPECT_FALSE(form.Button1.Enabled());
  clock.Advance(999);
  EXPECT_EQ(form.ListBox1.Count(), 0);
  clock.Advance(1);
  const int lines = form.ListBox1.Count();
  EXPECT_EQ(form.ListBox1.Item(lines - 1), "Deleted : c:\\program files\\kavrin_uc\\kavrin_uc.exe");
  EXPECT_TRUE(form.Button1.Enabled());
  EXPECT_EQ(form.Button1Caption(), "Finish...");
  clock.Advance(5000);
  EXPECT_EQ(form.ListBox1.Count(), lines);
}

TEST(RemoverWindow, AFailureLeavesOnlyClose) {
  const test::MenuSandbox machine;
  machine.MakeFile("Program Files/Kavrin_UC/Kavrin_UC.exe", "x", fs::perms::owner_read);
  ui::ManualClock clock;
  TForm1 form(kProgram, {"Kavrin Unit Converter v1.5"});
  bool closed = false;
  form.OnClose = [&] { closed = true; };
  form.Show();
  clock.Advance(1000);
  EXPECT_EQ(form.ListBox1.Item(form.ListBox1.Count() - 1), "Some files could not be removed!");
  EXPECT_EQ(form.Button1Caption(), "Close");
  // The list shows three rows: it keeps the newest line, the reason for "Close", in view, and its scroll
  // bar reaches the others.
  const int rows = form.ListBox1.VisibleRows();
  EXPECT_EQ(rows, 3);
  EXPECT_GE(form.ListBox1.TopIndex() + rows, form.ListBox1.Count());
  EXPECT_TRUE(form.ListBox1.ScrollBar().isVisibleTo(&form.ListBox1));
  EXPECT_EQ(form.ListBox1.ScrollBar().value(), form.ListBox1.TopIndex());
  // Enter presses the button, which took the keyboard once enabled.
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ASSERT_EQ(QApplication::focusWidget(), &form.Button1);
  QTest::keyClick(&form.Button1, Qt::Key_Return);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(fs::exists(fs::path(machine.DriveC()) / "Program Files/Kavrin_UC"));
}

TEST(RemoverWindow, FinishWithoutAFolderShowsTheError) {
  const test::MenuSandbox machine;
  ui::ManualClock clock;
  const ui::MessageBoxRecorder boxes;
  TForm1 form("C:\\Gone\\Remover.exe", {});
  form.Show();
  clock.Advance(1000);
  ASSERT_EQ(form.Button1Caption(), "Finish...");
  form.Button1Click();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "There was an error removing the program folder and uninstall application.");
}

}  // namespace
}  // namespace kuc::uninstaller
