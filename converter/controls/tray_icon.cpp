/*
 * Keeps one notification area icon in step with the fields held here. SetActive adds or deletes
 * it, while a new picture or tip is stored at any time and sent on only while the icon is active.
 * Every shell call carries a full record built from the current fields. Mouse activity comes back
 * as messages to the hidden window, where WindowProcedure turns it into events.
 */
#include "converter/controls/tray_icon.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"

namespace kuc::controls {

TTrayIcon::TTrayIcon()
    : window_([this](unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
        return WindowProcedure(message, wParam, lParam);
      }) {}

TTrayIcon::~TTrayIcon() {
  if (active_) Delete();
}

void TTrayIcon::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (active_) {
    Add();
  } else {
    Delete();
  }
}

void TTrayIcon::SetIcon(const ui::TBitmap& icon) {
  icon_ = icon;
  Modify();
}

void TTrayIcon::SetToolTip(const std::string& tip) {
  toolTip_ = tip.substr(0, kToolTipLength);
  Modify();
}

ui::NotifyIconData TTrayIcon::Record() const {
  ui::NotifyIconData record;
  record.window = const_cast<ui::UtilityWindow*>(&window_);
  record.uCallbackMessage = kTrayIconMessage;
  // The record points at this object's own window and picture, so it must not outlive the object.
  record.hIcon = &icon_;
  std::copy_n(toolTip_.begin(), std::min(toolTip_.size(), record.szTip.size() - 1), record.szTip.begin());
  return record;
}

bool TTrayIcon::Add() {
  const bool added = ui::ShellNotifyIcon(ui::NIM_ADD, Record());
  // Posted rather than called, so the tip is set again only once the window handles its messages,
  // after Add has returned.
  if (toolTip_.empty()) window_.PostMessage(kTrayIconRefresh, 0, 0);
  return added;
}

void TTrayIcon::Modify() {
  const ui::NotifyIconData record = Record();
  if (active_) ui::ShellNotifyIcon(ui::NIM_MODIFY, record);
}

void TTrayIcon::Delete() { ui::ShellNotifyIcon(ui::NIM_DELETE, Record()); }

long TTrayIcon::WindowProcedure(unsigned message, std::uintptr_t /*wParam*/, std::intptr_t lParam) {
  if (message == kTrayIconRefresh) {
    // If the icon was deleted before this message arrived, Modify finds active_ false and sends
    // nothing.
    SetToolTip(toolTip_);
    return 0;
  }
  if (message != kTrayIconMessage) return 0;
  ui::Application().Guarded([&] {
    switch (static_cast<unsigned>(lParam)) {
      case ui::WM_LBUTTONUP:
        if (OnClick) OnClick();
        break;
      case ui::WM_LBUTTONDBLCLK:
        if (OnDblClick) OnDblClick();
        break;
      case ui::WM_RBUTTONUP: RightClick(); break;
      default: break;
    }
  });
  return 0;
}

void TTrayIcon::RightClick() {
  // Read first, because the pointer may move while messages are processed and the menu is open;
  // the menu and OnRightClick get the same point.
  const QPoint at = ui::CursorPos();
  if (popupMenu_) {
    if (ui::TForm* main = ui::Application().MainForm()) main->activateWindow();
    ui::Application().ProcessMessages();
    popupMenu_->Popup(at);
  }
  if (OnRightClick) OnRightClick(ui::TMouseButton::Right, 0, at.x(), at.y());
}

}  // namespace kuc::controls
