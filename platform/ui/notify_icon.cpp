#include "platform/ui/notify_icon.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QIcon>
#include <QMetaObject>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <map>
#include <memory>

#include "platform/ui/text.h"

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

// Whether the notification area speaks StatusNotifierItem over D-Bus, as current panels do: Qt's tray uses
// that protocol exactly when a watcher on the session bus says that a host (a panel) is registered, and
// decides so once for the process; this asks the watcher the same question, once too.
bool StatusNotifierTray() {
  static const bool dbus = [] {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    const QDBusInterface watcher("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                                 "org.kde.StatusNotifierWatcher", bus);
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
  }();
  return dbus;
}

// The mouse messages of one activation. Such a tray reports the user's click on the icon as an
// activation and never a double click; its activation is the icon's double click too (the act that
// brings a program back), after the click it is.
std::vector<unsigned> MouseMessagesOf(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      if (StatusNotifierTray()) return {WM_LBUTTONUP, WM_LBUTTONDBLCLK};
      return {WM_LBUTTONUP};
    case QSystemTrayIcon::DoubleClick: return {WM_LBUTTONDBLCLK};
    case QSystemTrayIcon::Context: return {WM_RBUTTONUP};
    default: return {};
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
  (void)StatusNotifierTray();  // asked when Qt asks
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
      if (icons.contains(key) || !NotificationAreaAvailable()) return false;
      auto icon = std::make_unique<QSystemTrayIcon>();
      Apply(*icon, data);
      UtilityWindow* window = data.window;
      const std::uint32_t callback = data.uCallbackMessage;
      const std::uint32_t id = data.uID;
      QSystemTrayIcon* shown = icon.get();
      QObject::connect(shown, &QSystemTrayIcon::activated, [window, callback, id, key, shown](auto reason) {
        for (const unsigned mouse : MouseMessagesOf(reason)) {
          // A message that took the icon away (a restore deletes it) ends the activation.
          const auto found = TrayIcons().find(key);
          if (found == TrayIcons().end() || found->second.get() != shown) return;
          window->SendMessage(callback, id, mouse);
        }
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
    case NIM_DELETE: {
      auto found = icons.extract(key);
      if (found.empty()) return false;
      // The icon may be deleted from inside its own activation (a double click restores the program),
      // while Qt is still delivering it: it goes once that is over, and reports nothing more meanwhile.
      QSystemTrayIcon* icon = found.mapped().release();
      QObject::disconnect(icon, &QSystemTrayIcon::activated, nullptr, nullptr);
      icon->hide();
      icon->setParent(QCoreApplication::instance());  // and with the application, if no event loop runs again
      icon->deleteLater();
      return true;
    }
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
