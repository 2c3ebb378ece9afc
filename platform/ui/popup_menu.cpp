#include "ui/popup_menu.h"

#include <QMenu>

#include "ui/application.h"
#include "ui/text.h"

namespace kuc::ui {
namespace {

PopupMenuRecorder* recorder = nullptr;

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
    const QAction* picked = menu.exec(screenPoint);
    for (const auto& [action, item] : actions) {
      if (action == picked) chosen = item;
    }
  }
  if (chosen && chosen->onClick) Application().Guarded(chosen->onClick);
}

}  // namespace kuc::ui
