// TTrayIcon: the program's icon in the desktop's notification area, shown while the program is minimised
// there. A left button release raises OnClick, a double click OnDblClick, and a right button release
// opens the popup menu at the pointer and then raises OnRightClick.
//
// It speaks to the notification area through the shell's add, modify and delete calls
// (ui/notify_icon.h), with a hidden utility window of its own receiving message 2058 (the icon's mouse
// activity) and 2059 (posted to itself to set an empty tip after an add).
#pragma once

#include <string>

#include "platform/ui/bitmap.h"
#include "platform/ui/control.h"
#include "platform/ui/notify_icon.h"
#include "platform/ui/popup_menu.h"

namespace kuc::controls {

inline constexpr unsigned kTrayIconMessage = 2058;
inline constexpr unsigned kTrayIconRefresh = 2059;
inline constexpr std::size_t kToolTipLength = 62;

class TTrayIcon {
 public:
  TTrayIcon();
  ~TTrayIcon();
  TTrayIcon(const TTrayIcon&) = delete;
  TTrayIcon& operator=(const TTrayIcon&) = delete;

  bool Active() const { return active_; }
  void SetActive(bool active);
  const ui::TBitmap& Icon() const { return icon_; }
  void SetIcon(const ui::TBitmap& icon);
  const std::string& ToolTip() const { return toolTip_; }
  void SetToolTip(const std::string& tip);
  void SetPopupMenu(ui::TPopupMenu* menu) { popupMenu_ = menu; }

  ui::TNotifyEvent OnClick;
  ui::TNotifyEvent OnDblClick;
  ui::TMouseEvent OnRightClick;

 private:
  ui::NotifyIconData Record() const;
  bool Add();
  void Modify();
  void Delete();
  long WindowProcedure(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  void RightClick();

  ui::UtilityWindow window_;
  bool active_ = false;
  ui::TBitmap icon_;
  std::string toolTip_;
  ui::TPopupMenu* popupMenu_ = nullptr;
};

}  // namespace kuc::controls
