#include "platform/ui/popup_menu.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "platform/ui/accessible_bus.h"
#include "platform/ui/application.h"
#include "platform/ui/text.h"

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

TPopupMenu::~TPopupMenu() { delete menu_.data(); }

void TPopupMenu::Add(std::string name, std::string caption, std::function<void()> onClick) {
  items_.push_back({std::move(name), std::move(caption), std::move(onClick)});
}

const TMenuItem* TPopupMenu::Find(const std::string& name) const {
  for (const TMenuItem& item : items_) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

QMenu& TPopupMenu::Menu(QWidget* opener) {
  if (!menu_) {
    menu_ = new QMenu(opener);
    // The button that opened it reads as expanded while it is open.
    const auto announce = [menu = menu_.data()](bool open) {
      if (QWidget* owner = menu->parentWidget()) NotifyExpanded(*owner, open);
    };
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [announce] { announce(true); });
    QObject::connect(menu_, &QMenu::aboutToHide, menu_, [announce] { announce(false); });
  }
  if (opener && menu_->parentWidget() != opener) menu_->setParent(opener, menu_->windowFlags());
  // Read by the name of the button that opens it ("Window menu").
  if (opener) menu_->setAccessibleName(opener->accessibleName());
  if (itemsInMenu_ != items_.size()) {
    menu_->clear();
    for (const TMenuItem& item : items_) {
      if (item.caption == "-") {
        menu_->addSeparator();
      } else {
        menu_->addAction(ToQt(item.caption))->setData(QString::fromStdString(item.name));
      }
    }
    itemsInMenu_ = items_.size();
  }
  return *menu_;
}

void TPopupMenu::Popup(QPoint screenPoint, QWidget* opener) {
  const TMenuItem* chosen = nullptr;
  if (recorder) {
    recorder->opened.push_back({this, screenPoint});
    if (recorder->choose) chosen = Find(*recorder->choose);
    recorder->choose.reset();
  } else {
    QMenu& menu = Menu(opener);
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focused = active ? active->focusWidget() : nullptr;
    // Once it shows: the first item highlighted, the keyboard's place in the menu.
    QTimer::singleShot(0, &menu, [&menu] {
      if (!menu.isVisible() || menu.activeAction()) return;
      for (QAction* action : menu.actions()) {
        if (!action->isSeparator() && action->isEnabled()) {
          menu.setActiveAction(action);
          break;
        }
      }
    });
    const QAction* picked = menu.exec(screenPoint);
    if (picked) chosen = Find(picked->data().toString().toStdString());
    GiveKeyboardBack(active, focused);
  }
  if (chosen && chosen->onClick) Application().Guarded(chosen->onClick);
}

}  // namespace kuc::ui
