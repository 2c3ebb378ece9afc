// The notification area (the system tray), in the shell's terms: a notification record, and add,
// modify and delete calls on it. The icon's mouse activity comes back as message 2058 to the record's
// utility window, with the mouse message in the second parameter (0x0202 left button up, 0x0203 left
// double click, 0x0205 right button up).
//
// On Linux the desktop's notification area is reached through Qt's system tray. An XEmbed tray reports
// clicks and double clicks; a StatusNotifierItem tray over D-Bus (current panels) reports a click only as
// the item's activation, which comes as a left button up followed by a left double click, so that what a
// double click does there is done by the one click such a panel knows. A test replaces the area by a
// recorder that keeps every call and can deliver mouse activity.
#pragma once

#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/bitmap.h"

namespace kuc::ui {

inline constexpr unsigned NIM_ADD = 0;
inline constexpr unsigned NIM_MODIFY = 1;
inline constexpr unsigned NIM_DELETE = 2;
inline constexpr unsigned NIF_MESSAGE = 1;
inline constexpr unsigned NIF_ICON = 2;
inline constexpr unsigned NIF_TIP = 4;
inline constexpr unsigned WM_LBUTTONUP = 0x0202;
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
inline constexpr unsigned WM_RBUTTONUP = 0x0205;

// A hidden window that receives messages: posted ones arrive later on the user-interface thread, sent
// ones at once.
class UtilityWindow {
 public:
  using Procedure = std::function<long(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)>;
  explicit UtilityWindow(Procedure procedure) : procedure_(std::move(procedure)) {}
  UtilityWindow(const UtilityWindow&) = delete;
  UtilityWindow& operator=(const UtilityWindow&) = delete;
  ~UtilityWindow();

  void PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  long SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

 private:
  Procedure procedure_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The first, 88-byte form of the shell's record.
struct NotifyIconData {
  std::uint32_t cbSize = 88;
  UtilityWindow* window = nullptr;
  std::uint32_t uID = 0;
  std::uint32_t uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  std::uint32_t uCallbackMessage = 0;
  const TBitmap* hIcon = nullptr;
  std::array<char, 64> szTip{};  // zero-terminated, Windows-1252
};

bool ShellNotifyIcon(unsigned message, const NotifyIconData& data);

// Whether the desktop has a notification area at all.
bool NotificationAreaAvailable();

class NotifyIconRecorder {
 public:
  NotifyIconRecorder();
  ~NotifyIconRecorder();
  NotifyIconRecorder(const NotifyIconRecorder&) = delete;
  NotifyIconRecorder& operator=(const NotifyIconRecorder&) = delete;

  struct Call {
    unsigned message;
    std::string tip;
    bool hasIcon;
  };
  std::vector<Call> calls;
  bool available = true;
  // The record of the icon shown last (to deliver mouse activity to its window).
  NotifyIconData shown;
  // Delivers mouse activity over the shown icon, as the shell would.
  void Mouse(unsigned mouseMessage);
};

}  // namespace kuc::ui
