/*
 * Gives windows their dragging, their menu and their look under a modal window. WindowDrag expects
 * Down, Move and End in that order and goes from Idle through Armed to Dragging and back; the
 * other functions keep no state.
 */
#include "converter/windows/window_frame.h"

#include <QKeySequence>
#include <QShortcut>

#include "platform/ui/application.h"
#include "platform/ui/desktop.h"

namespace kuc::windows {

void WindowDrag::Down(ui::TMouseButton button, int x, int y) {
  if (button != ui::TMouseButton::Left) return;
  state_ = DragState::Armed;
  press_ = QPoint(x, y);
}

void WindowDrag::Move() {
  if (state_ == DragState::Armed) state_ = DragState::Dragging;
  if (state_ != DragState::Dragging) return;
  const QPoint cursor = ui::CursorPos();
  // Keeps the pressed point under the pointer: a cursor at 500, 300 after a press at 20, 10 puts
  // the window at 480, 290.
  window_.move(cursor.x() - press_.x(), cursor.y() - press_.y());
  ui::SetScreenCursor(ui::TCursor::Drag);
}

void WindowDrag::End() {
  state_ = DragState::Idle;
  ui::SetScreenCursor(ui::TCursor::Default);
}

void OpenWindowMenu(ui::TPopupMenu& menu, const QWidget& window, QWidget& menuButton) {
  menu.Popup(QPoint(window.x() + menuButton.x(), window.y() + menuButton.y() + menuButton.height()), &menuButton);
}

void BindWindowMenuKeys(QWidget& window, const std::function<void()>& open) {
  for (const QKeySequence& key :
       {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu), QKeySequence(Qt::ALT | Qt::Key_Space)}) {
    auto* shortcut = new QShortcut(key, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, [open] { ui::Application().Guarded(open); });
  }
}

void ShowModalOver(ui::TImage& greyHead, const std::function<void()>& show, const std::function<void()>& takeNotices) {
  greyHead.SetVisible(true);
  greyHead.raise();
  show();
  // Reached when show returns, so show has to block until the other window is closed.
  greyHead.SetVisible(false);
  takeNotices();
}

}  // namespace kuc::windows
