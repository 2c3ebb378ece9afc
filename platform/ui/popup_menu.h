// TPopupMenu: a menu opened by the program at a screen point (never by a right click of its own).
// Captions mark their access key with "&"; the caption "-" is a separator. A test replaces the real menu
// by a recorder that keeps where each menu was opened and can pick an item.
//
// The menu is made on its first opening and kept, so that what a screen reader heard of it (its items)
// stays there after it closes. Opened by a button, it is that button's: a screen reader finds it as the
// button's child while it is open, and the button as expanded. Its first item is highlighted as it
// opens, so that a screen reader says that a menu opened and where the keyboard is in it.
#pragma once

#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace kuc::ui {

struct TMenuItem {
  std::string name;
  std::string caption;
  std::function<void()> onClick;
};

class TPopupMenu {
 public:
  TPopupMenu() = default;
  ~TPopupMenu();
  TPopupMenu(const TPopupMenu&) = delete;
  TPopupMenu& operator=(const TPopupMenu&) = delete;

  void Add(std::string name, std::string caption, std::function<void()> onClick = {});
  const std::vector<TMenuItem>& Items() const { return items_; }
  const TMenuItem* Find(const std::string& name) const;

  // Opens the menu with its top-left corner at the screen point; returns when it closes, after the
  // chosen item's handler has run. The window that was active, and the control in it that had the
  // keyboard, have them back before the handler runs. The button that opened it, if any, is its owner.
  void Popup(QPoint screenPoint, QWidget* opener = nullptr);

 private:
  QMenu& Menu(QWidget* opener);

  std::vector<TMenuItem> items_;
  QPointer<QMenu> menu_;
  std::size_t itemsInMenu_ = 0;
};

class PopupMenuRecorder {
 public:
  PopupMenuRecorder();
  ~PopupMenuRecorder();
  PopupMenuRecorder(const PopupMenuRecorder&) = delete;
  PopupMenuRecorder& operator=(const PopupMenuRecorder&) = delete;

  struct Opened {
    const TPopupMenu* menu;
    QPoint at;
  };
  std::vector<Opened> opened;
  std::optional<std::string> choose;  // the name of the item to pick at the next opening
};

}  // namespace kuc::ui
