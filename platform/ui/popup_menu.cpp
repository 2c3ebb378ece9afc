#include "ui/popup_menu.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>

#include "ui/application.h"
#include "ui/text.h"

namespace kuc::ui {
namespace {

PopupMenuRecorder* recorder = nullptr;

// The window that was active gets the activation back and the control that had the keyboard gets it
// again, as the platform's menus give them back; without a window manager the closed menu's window
// would keep them.
void GiveKeyboardBack(const QPointer<QWidget>& active, const QPointer<QWidget>& focused) {
  if (!active || !active->isVisible()) return;
  if (QApplication::activeWindow() != active) active->activateWindow();
  if (focused && focused->isVisible() && QApplication::focusWidget() != focused) {
    focused->setFocus(Qt::PopupFocusReason);
  }
}

}  // namespace

PopupMenuRecorder::PopupMenuRecorder() { recorder = this; }
PopupMenuRecorder::~PopupMenuRecorder() { recorder = nullptr; }

void TPopupMenu::Add(std::string name, std::string caption, std::function<void()> onClick) {
  items_.push_back({std::move(name), std::move(caption), std::move(onClick)});
}

const TMenuItem* TPopupMenu::Find(const std::string& name) const {
  for (const TMenuItem& item : items_) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

void TPopupMenu::Popup(QPoint screenPoint) {
  const TMenuItem* chosen = nullptr;
  if (recorder) {
    recorder->opened.push_back({this, screenPoint});
    if (recorder->choose) chosen = Find(*recorder->choose);
    recorder->choose.reset();
  } else {
    QMenu menu;
    std::vector<std::pair<QAction*, const TMenuItem*>> actions;
    for (const TMenuItem& item : items_) {
      if (item.caption == "-") {
        menu.addSeparator();
      } else {
        actions.emplace_back(menu.addAction(ToQt(item.caption)), &item);
      }
    }
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focused = active ? active->focusWidget() : nullptr;
    const QAction* picked = menu.exec(screenPoint);
    for (const auto& [action, item] : actions) {
      if (action == picked) chosen = item;
    }
    GiveKeyboardBack(active, focused);
  }
  if (chosen && chosen->onClick) Application().Guarded(chosen->onClick);
}

}  // namespace kuc::ui
