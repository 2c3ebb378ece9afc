/*
 * Carries the shell's add, modify and delete calls over to Qt tray icons, and their mouse activity
 * back as messages to a utility window. Each icon is kept in a map under its window and uID, from
 * a successful add until its delete. While a recorder is set, calls are noted there and no tray
 * icon is touched.
 */
#include "ui/notify_icon.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMetaObject>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <map>
#include <memory>

#include "ui/text.h"

namespace kuc::ui {
namespace {

NotifyIconRecorder* recorder = nullptr;

std::map<std::pair<UtilityWindow*, std::uint32_t>, std::unique_ptr<QSystemTrayIcon>>& TrayIcons() {
  static std::map<std::pair<UtilityWindow*, std::uint32_t>, std::unique_ptr<QSystemTrayIcon>> icons;
  return icons;
}

// Reads up to the first zero, so the 64-byte array must hold one: at most 63 characters of tip.
std::string TipOf(const NotifyIconData& data) { return std::string(data.szTip.data()); }

void Apply(QSystemTrayIcon& icon, const NotifyIconData& data) {
  // A missing or empty bitmap leaves the present picture in place, even with the flag set.
  if ((data.uFlags & NIF_ICON) && data.hIcon && !data.hIcon->Empty()) {
    icon.setIcon(QIcon(QPixmap::fromImage(data.hIcon->Image())));
  }
  if (data.uFlags & NIF_TIP) icon.setToolTip(ToQt(TipOf(data)));
}

unsigned MouseMessageOf(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger: return WM_LBUTTONUP;
    case QSystemTrayIcon::DoubleClick: return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::Context: return WM_RBUTTONUP;
    // Zero stands for no message; the activation handler then sends nothing.
    default: return 0;
  }
}

}  // namespace

UtilityWindow::~UtilityWindow() { *alive_ = false; }

void UtilityWindow::PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  // The queued call holds its own share of the flag, so it can read it after the window is gone
  // and drop the message without touching the window.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [this, alive = alive_, message, wParam, lParam] {
        if (*alive) SendMessage(message, wParam, lParam);
      },
      Qt::QueuedConnection);
}

long UtilityWindow::SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  return procedure_ ? procedure_(message, wParam, lParam) : 0;
}

bool NotificationAreaAvailable() {
  if (recorder) return recorder->available;
  return QSystemTrayIcon::isSystemTrayAvailable();
}

bool ShellNotifyIcon(unsigned message, const NotifyIconData& data) {
  if (recorder) {
    recorder->calls.push_back({message, TipOf(data), data.hIcon && !data.hIcon->Empty()});
    if (message != NIM_DELETE) recorder->shown = data;
    return recorder->available;
  }
  auto& icons = TrayIcons();
  const auto key = std::make_pair(data.window, data.uID);
  switch (message) {
    case NIM_ADD: {
      if (icons.contains(key) || !QSystemTrayIcon::isSystemTrayAvailable()) return false;
      auto icon = std::make_unique<QSystemTrayIcon>();
      Apply(*icon, data);
      UtilityWindow* window = data.window;
      const std::uint32_t callback = data.uCallbackMessage;
      const std::uint32_t id = data.uID;
      // The handler keeps the bare window pointer, so the icon must be deleted before its window
      // is destroyed. Window, id and callback message stay those of the add; a later modify
      // changes only picture and tip.
      QObject::connect(icon.get(), &QSystemTrayIcon::activated, [window, callback, id](auto reason) {
        if (const unsigned mouse = MouseMessageOf(reason)) window->SendMessage(callback, id, mouse);
      });
      icon->show();
      icons[key] = std::move(icon);
      return true;
    }
    case NIM_MODIFY: {
      const auto found = icons.find(key);
      if (found == icons.end()) return false;
      Apply(*found->second, data);
      return true;
    }
    case NIM_DELETE: return icons.erase(key) > 0;
    default: return false;
  }
}

NotifyIconRecorder::NotifyIconRecorder() { recorder = this; }
NotifyIconRecorder::~NotifyIconRecorder() { recorder = nullptr; }

void NotifyIconRecorder::Mouse(unsigned mouseMessage) {
  if (shown.window)
    shown.window->SendMessage(shown.uCallbackMessage, shown.uID, static_cast<std::intptr_t>(mouseMessage));
}

}  // namespace kuc::ui
