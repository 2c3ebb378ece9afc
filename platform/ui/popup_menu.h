// TPopupMenu: a menu opened by the program at a screen point (never by a right click of its own).
// Captions mark their access key with "&"; the caption "-" is a separator. A test replaces the real menu
// by a recorder that keeps where each menu was opened and can pick an item.
#pragma once

#include <QPoint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kuc::ui {

struct TMenuItem {
  std::string name;
  std::string caption;
  std::function<void()> onClick;
};

class TPopupMenu {
 public:
  void Add(std::string name, std::string caption, std::function<void()> onClick = {});
  const std::vector<TMenuItem>& Items() const { return items_; }
  const TMenuItem* Find(const std::string& name) const;

  // Opens the menu with its top-left corner at the screen point; returns when it closes, after the
  // chosen item's handler has run. The window that was active, and the control in it that had the
  // keyboard, have them back before the handler runs.
  void Popup(QPoint screenPoint);

 private:
  std::vector<TMenuItem> items_;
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
