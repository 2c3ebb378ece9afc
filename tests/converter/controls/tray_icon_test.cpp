// The notification-area icon: what it asks of the shell, its tip, and the mouse activity it reports.
#include "converter/controls/tray_icon.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/ui/desktop.h"

namespace kuc::controls {
namespace {

TEST(TTrayIcon, KeepsSixtyTwoCharactersOfItsTip) {
  // The recorder is declared before the icon, so it outlives it.
  ui::NotifyIconRecorder shell;
  TTrayIcon icon;
  // Of the 70 characters the last 8 are dropped when the tip is stored, so ToolTip() and the later
  // add both give the same 62.
  icon.SetToolTip(std::string(70, 'k'));
  EXPECT_EQ(icon.ToolTip(), std::string(62, 'k'));
  EXPECT_TRUE(shell.calls.empty());  // not active: stored, nothing sent
  icon.SetActive(true);
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].message, ui::NIM_ADD);
  EXPECT_EQ(shell.calls[0].tip, std::string(62, 'k'));
}

TEST(TTrayIcon, AnEmptyTipIsSentAgainRightAfterTheAdd) {
  ui::NotifyIconRecorder shell;
  TTrayIcon icon;
  icon.SetActive(true);
  // Pending events run before the calls are counted, so a message that was only queued by
  // SetActive is included. In the test above, a tip with text leads to one call.
  QCoreApplication::processEvents();
  ASSERT_EQ(shell.calls.size(), 2u);
  EXPECT_EQ(shell.calls[0].message, ui::NIM_ADD);
  EXPECT_EQ(shell.calls[1].message, ui::NIM_MODIFY);
  EXPECT_EQ(shell.calls[1].tip, "");
  icon.SetActive(false);
  EXPECT_EQ(shell.calls.back().message, ui::NIM_DELETE);
}

TEST(TTrayIcon, ReportsClicksAndOpensItsMenuOnARightClick) {
  ui::NotifyIconRecorder shell;
  ui::PopupMenuRecorder menus;
  ui::DesktopRecorder desktop;
  // The shell's mouse message carries no position here, so the place reported and the menu's place
  // both come from this pointer.
  desktop.cursorPos = QPoint(800, 590);
  TTrayIcon icon;
  ui::TPopupMenu menu;
  menu.Add("Close1", "&Close");
  icon.SetPopupMenu(&menu);
  std::vector<std::string> events;
  icon.OnClick = [&] { events.push_back("click"); };
  icon.OnDblClick = [&] { events.push_back("double"); };
  icon.OnRightClick = [&](ui::TMouseButton, ui::TShiftState, int x, int y) {
    events.push_back("right at " + std::to_string(x) + "," + std::to_string(y));
  };
  icon.SetActive(true);
  // A double click arrives as button up, double click, button up, and so reports "click",
  // "double", "click". The message 0x0200 reports nothing, which leaves four events from five
  // messages.
  for (unsigned message : {ui::WM_LBUTTONUP, ui::WM_LBUTTONDBLCLK, ui::WM_LBUTTONUP, 0x0200u, ui::WM_RBUTTONUP}) {
    shell.Mouse(message);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"click", "double", "click", "right at 800,590"}));
  // Only the right click opens the menu, and it does so even though OnRightClick has a handler.
  ASSERT_EQ(menus.opened.size(), 1u);
  EXPECT_EQ(menus.opened[0].at, QPoint(800, 590));
  icon.SetActive(false);
}

}  // namespace
}  // namespace kuc::controls
