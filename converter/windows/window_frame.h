// What every skinned window of the converter does in place of a system frame, whatever its own frame
// rules: dragging by its picture, opening its window menu below its menu button, and showing another
// window modally over it with its inactive header shown meanwhile.
#pragma once

#include <QPoint>
#include <functional>

#include "converter/windows/frame_rules.h"
#include "platform/ui/control.h"
#include "platform/ui/image.h"
#include "platform/ui/popup_menu.h"

namespace kuc::windows {

// Dragging a window by its picture: a left press arms it at a point of the window, the first move makes
// the window follow the pointer (with the drag cursor over the whole screen), the click at the end (the
// release over the same control) ends it. Other buttons are ignored.
class WindowDrag {
 public:
  explicit WindowDrag(QWidget& window) : window_(window) {}

  void Down(ui::TMouseButton button, int x, int y);
  void Move();
  void End();
  void Reset() { state_ = DragState::Idle; }
  DragState State() const { return state_; }

 private:
  QWidget& window_;
  DragState state_ = DragState::Idle;
  QPoint press_;
};

// Opens the window menu with its top-left corner just below the menu button: at (window left + button
// left, window top + button top + button height) on the screen.
void OpenWindowMenu(ui::TPopupMenu& menu, const QWidget& window, QWidget& menuButton);

// The window menu's keys in a window: Shift+F10, the Menu key, and Alt+Space (which a window manager may
// keep for its own menu) run open, whichever control has the focus.
void BindWindowMenuKeys(QWidget& window, const std::function<void()>& open);

// Shows the grey header, runs show (which shows the other window modally), hides the grey header, then
// lets takeNotices make the window the activation receiver again.
void ShowModalOver(ui::TImage& greyHead, const std::function<void()>& show, const std::function<void()>& takeNotices);

}  // namespace kuc::windows
