/*
 * Holds the rows as strings with a selected and a top row, and paints downwards from the top row.
 * Whatever changes the rows, the top row, the row height or the size goes through UpdateScrollBar,
 * which copies the state to the bar; a move of the bar comes back through SetTopIndex. Mouse and
 * keys both select through SetItemIndex, which doesn't call OnChange: the input side does that
 * itself, so a selection set by code gives the owner no notice.
 */
#include "platform/ui/list_box.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

#include "platform/ui/accessible.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sunken_border.h"

namespace kuc::ui {
namespace {

constexpr int kFrame = 2;  // the sunken frame's width on every side

}  // namespace

TListBox::TListBox(QWidget* parent) : TControl(parent), scrollBar_(Qt::Vertical, this) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  // A click on the bar leaves the keyboard with the list.
  scrollBar_.setFocusPolicy(Qt::NoFocus);
  scrollBar_.hide();
  QObject::connect(&scrollBar_, &QScrollBar::valueChanged, [this](int value) { SetTopIndex(value); });
}

void TListBox::Add(const std::string& item) {
  items_.push_back(item);
  UpdateScrollBar();
  update();
  NotifyRowsChanged(this);
}

void TListBox::Clear() {
  items_.clear();
  itemIndex_ = -1;
  topIndex_ = 0;
  UpdateScrollBar();
  update();
  NotifyRowsChanged(this);
}

// At least 1, so that a list lower than one row can still scroll. A height of 100 with rows of 16
// gives (100 - 4) / 16 = 6.
int TListBox::VisibleRows() const { return std::max(1, (height() - 2 * kFrame) / itemHeight_); }

QRect TListBox::RowArea() const {
  const int bar = scrollBar_.isVisibleTo(this) ? scrollBar_.width() : 0;
  return QRect(kFrame, kFrame, std::max(width() - 2 * kFrame - bar, 0), std::max(height() - 2 * kFrame, 0));
}

void TListBox::SetItemIndex(int index) {
  // An index outside the rows means no selection.
  if (index < -1 || index >= Count()) index = -1;
  itemIndex_ = index;
  const int visible = VisibleRows();
  if (index >= 0 && index < topIndex_) topIndex_ = index;
  // Scrolls just far enough to make the row the last whole one: with 6 visible rows, index 9 gives
  // top row 4.
  if (index >= topIndex_ + visible) topIndex_ = index - visible + 1;
  UpdateScrollBar();
  update();
  NotifyRowSelected(this, index);
}

void TListBox::SetItemHeight(int height) {
  // VisibleRows divides by this, so it must not be 0.
  itemHeight_ = std::max(height, 1);
  UpdateScrollBar();
  update();
}

void TListBox::SetTopIndex(int index) {
  topIndex_ = std::clamp(index, 0, std::max(Count() - 1, 0));
  UpdateScrollBar();
  update();
}

void TListBox::UpdateScrollBar() {
  const int hidden = Count() - VisibleRows();
  // Without this, setRange could cut the bar's value and, through valueChanged and SetTopIndex,
  // overwrite topIndex_ before setValue passes it on.
  const QSignalBlocker quiet(scrollBar_);
  scrollBar_.setRange(0, std::max(hidden, 0));
  scrollBar_.setPageStep(VisibleRows());
  scrollBar_.setValue(topIndex_);
  scrollBar_.setVisible(hidden > 0);
}

void TListBox::resizeEvent(QResizeEvent* event) {
  TControl::resizeEvent(event);
  const int barWidth = scrollBar_.sizeHint().width();
  scrollBar_.setGeometry(width() - kFrame - barWidth, kFrame, barWidth, std::max(height() - 2 * kFrame, 0));
  UpdateScrollBar();
}

void TListBox::paintEvent(QPaintEvent* /*event*/) {
  // Comes before RowArea, whose width depends on whether the bar shows.
  UpdateScrollBar();
  const QRect area = RowArea();
  {
    // Its block ends before the frame's painter starts, as Qt allows one active painter at a time
    // on a widget.
    TCanvas canvas(*this);
    PaintRows(canvas, area);
  }
  // The frame last, over what a row drew beyond the rows' area.
  QPainter frame(this);
  DrawSunkenBorder(frame, width(), height());
}

void TListBox::PaintRows(TCanvas& canvas, const QRect& area) {
  canvas.SetFont(Font());
  const bool enabled = isEnabled();
  // Runs while a row's top lies in the area, so a last row that fits only in part is drawn too.
  for (int index = topIndex_, y = area.top(); index < Count() && y <= area.bottom(); ++index, y += itemHeight_) {
    const QRect row(area.left(), y, area.width(), itemHeight_);
    const bool selected = index == itemIndex_;
    // The selected row's colours are the desktop's selection colours, set before the owner draws.
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    canvas.SetBrushColor(FromQColor(palette().color(group, selected ? QPalette::Highlight : QPalette::Base)));
    canvas.SetTextColor(!enabled   ? FromQColor(kGreyText)
                        : selected ? FromQColor(palette().color(QPalette::Active, QPalette::HighlightedText))
                                   : Font().color);
    if (OnDrawItem) {
      OnDrawItem(canvas, index, row, selected);
    } else {
      canvas.FillRect(row, canvas.BrushColor());
      canvas.SetBrushClear(true);
      canvas.TextRect(row, row.left() + 2, y + 1, Item(index));
    }
    // The focused list shows where the keyboard is: on its selected row, or on its top row before any.
    const bool caret = itemIndex_ >= 0 ? selected : index == topIndex_;
    if (caret && hasFocus()) canvas.DrawFocusRect(row);
  }
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseDown(button, shift, x, y);
  const int offset = y - RowArea().top();
  // Division rounds towards zero, so a click on the upper frame would otherwise count as the top
  // row.
  if (offset < 0) return;
  const int index = topIndex_ + offset / itemHeight_;
  if (button == TMouseButton::Left && index < Count() && index != itemIndex_) {
    SetItemIndex(index);
    if (OnChange) OnChange();
  }
}

void TListBox::wheelEvent(QWheelEvent* event) {
  // One row for each event, however far the wheel turned. With 20 rows and 6 visible the top row
  // stops at 14; SetTopIndex catches the -1 above the first row.
  SetTopIndex(std::min(topIndex_ + (event->angleDelta().y() > 0 ? -1 : 1), std::max(Count() - VisibleRows(), 0)));
}

void TListBox::UserSelects(int index) {
  // Needs at least one row, since std::clamp must not get an upper bound below its lower one;
  // keyPressEvent turns an empty list away first.
  index = std::clamp(index, 0, Count() - 1);
  if (index == itemIndex_) return;
  SetItemIndex(index);
  if (OnChange) Application().Guarded(OnChange);
}

void TListBox::keyPressEvent(QKeyEvent* event) {
  const int page = VisibleRows();
  if (Count() == 0 || event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return event->ignore();
  switch (event->key()) {
    case Qt::Key_Up: return UserSelects(itemIndex_ - 1);
    case Qt::Key_Down: return UserSelects(itemIndex_ + 1);
    // A page keeps one row in common: with 6 visible rows, Page Up goes from row 10 to 5 and Page
    // Down to 15.
    case Qt::Key_PageUp: return UserSelects(itemIndex_ - page + 1);
    case Qt::Key_PageDown: return UserSelects(std::max(itemIndex_, 0) + page - 1);
    case Qt::Key_Home: return UserSelects(0);
    case Qt::Key_End: return UserSelects(Count() - 1);
    default: return event->ignore();
  }
}

}  // namespace kuc::ui
