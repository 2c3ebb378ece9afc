/*
 * Keeps a list's scroll bar in step with its rows. Each paint first sets the bar from the row
 * count and top row, and moving the bar sets the top row in turn.
 */
#include "ui/owner_draw_list.h"

#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace kuc::ui {

TOwnerDrawListBox::TOwnerDrawListBox(QWidget* parent) : TListBox(parent), scrollBar_(Qt::Vertical, this) {
  setBackgroundRole(QPalette::Base);
  scrollBar_.setFocusPolicy(Qt::NoFocus);
  scrollBar_.hide();
  QObject::connect(&scrollBar_, &QScrollBar::valueChanged, [this](int value) { SetTopIndex(value); });
}

// Only whole rows count, but never fewer than one: height 50 with rows of 16 gives 3.
int TOwnerDrawListBox::VisibleRows() const { return std::max(1, height() / ItemHeight()); }

void TOwnerDrawListBox::UpdateScrollBar() {
  const int hidden = Count() - VisibleRows();
  // Without this, setting the range and value could call SetTopIndex from within a paint.
  const QSignalBlocker quiet(scrollBar_);
  scrollBar_.setRange(0, std::max(hidden, 0));
  scrollBar_.setPageStep(VisibleRows());
  scrollBar_.setValue(TopIndex());
  scrollBar_.setVisible(hidden > 0);
}

void TOwnerDrawListBox::paintEvent(QPaintEvent* event) {
  UpdateScrollBar();
  TListBox::paintEvent(event);
}

void TOwnerDrawListBox::resizeEvent(QResizeEvent* event) {
  TListBox::resizeEvent(event);
  const int barWidth = scrollBar_.sizeHint().width();
  scrollBar_.setGeometry(width() - barWidth, 0, barWidth, height());
}

}  // namespace kuc::ui
