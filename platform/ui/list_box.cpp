#include "ui/list_box.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>

#include "ui/accessible.h"
#include "ui/application.h"
#include "ui/canvas.h"

namespace kuc::ui {

TListBox::TListBox(QWidget* parent) : TControl(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
}

void TListBox::Add(const std::string& item) {
  items_.push_back(item);
  update();
  NotifyRowsChanged(this);
}

void TListBox::Clear() {
  items_.clear();
  itemIndex_ = -1;
  topIndex_ = 0;
  update();
  NotifyRowsChanged(this);
}

void TListBox::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  itemIndex_ = index;
  const int visible = std::max(1, height() / itemHeight_);
  if (index >= 0 && index < topIndex_) topIndex_ = index;
  if (index >= topIndex_ + visible) topIndex_ = index - visible + 1;
  update();
  NotifyRowSelected(this, index);
}

void TListBox::SetItemHeight(int height) {
  itemHeight_ = std::max(height, 1);
  update();
}

void TListBox::SetTopIndex(int index) {
  topIndex_ = std::clamp(index, 0, std::max(Count() - 1, 0));
  update();
}

void TListBox::paintEvent(QPaintEvent* /*event*/) {
  TCanvas canvas(*this);
  canvas.SetFont(Font());
  for (int index = topIndex_, y = 0; index < Count() && y < height(); ++index, y += itemHeight_) {
    const QRect row(0, y, width(), itemHeight_);
    const bool selected = index == itemIndex_;
    // The selected row's colours are the desktop's selection colours, set before the owner draws.
    canvas.SetBrushColor(FromQColor(palette().color(selected ? QPalette::Highlight : QPalette::Base)));
    canvas.SetTextColor(selected ? FromQColor(palette().color(QPalette::HighlightedText)) : Font().color);
    if (OnDrawItem) {
      OnDrawItem(canvas, index, row, selected);
    } else {
      canvas.SetBrushClear(true);
      canvas.TextRect(row, 2, y + 1, Item(index));
    }
  }
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseDown(button, shift, x, y);
  const int index = topIndex_ + y / itemHeight_;
  if (button == TMouseButton::Left && index < Count() && index != itemIndex_) {
    SetItemIndex(index);
    if (OnChange) OnChange();
  }
}

void TListBox::wheelEvent(QWheelEvent* event) {
  SetTopIndex(topIndex_ + (event->angleDelta().y() > 0 ? -1 : 1));
}

void TListBox::keyPressEvent(QKeyEvent* event) {
  int index = itemIndex_;
  if (event->key() == Qt::Key_Up) index = std::max(itemIndex_ - 1, 0);
  if (event->key() == Qt::Key_Down) index = std::min(itemIndex_ + 1, Count() - 1);
  if (index != itemIndex_) {
    SetItemIndex(index);
    if (OnChange) Application().Guarded(OnChange);
  }
}

}  // namespace kuc::ui
