/*
 * Keeps lines of text with one selected row, draws those that fit and turns keys into moves of the
 * selection or requests to copy. Keys go through MoveSelection, which calls SetItemIndex to store,
 * repaint and notify the screen reader, and then tells the owner through OnSelectLine. Paint
 * starts at the top row and takes the last row and the split into columns from the list's rules.
 * Rows are known by their index in the sorted or unsorted lines.
 */
#include "converter/controls/icon_list.h"

#include <QKeyEvent>
#include <algorithm>

#include "converter/controls/icon_list_rules.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/combo_box.h"

namespace kuc::controls {
namespace {

constexpr ui::TColor kHighlight = 0x800000;  // the platform's selection: navy, with white text
constexpr ui::TColor kHighlightText = ui::clWhite;

}  // namespace

TListLab::TListLab(QWidget* parent) : ui::TGraphicControl(parent), lineHeight_(Font().ToQFont().pixelSize()) {
  setFocusPolicy(Qt::StrongFocus);
}

void TListLab::SetCaptions(const std::vector<std::string>& captions) {
  captions_ = captions;
  if (sort_) SortCaptions();
  // The selection is kept by row number, not by text: with row 4 selected, five new lines keep it
  // and four clear it to -1.
  if (itemIndex_ >= static_cast<int>(captions_.size())) itemIndex_ = -1;
  ui::NotifyRowsChanged(this);
}

void TListLab::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(captions_.size())) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  Repaint();
  ui::NotifyRowSelected(this, index);
}

void TListLab::MoveSelection(int index) {
  const int count = static_cast<int>(captions_.size());
  // Without this return an empty list would give std::clamp an upper bound of -1 below its lower
  // bound of 0, which is undefined.
  if (count == 0) return;
  // With nothing selected (-1), Up asks for -2 and Down for 0, and both select row 0. At either
  // end the row stays the same and the owner is not called.
  index = std::clamp(index, 0, count - 1);
  if (index == itemIndex_) return;
  SetItemIndex(index);
  if (OnSelectLine) ui::Application().Guarded([&] { OnSelectLine(index); });
}

void TListLab::keyPressEvent(QKeyEvent* event) {
  // Only these three modifiers count. Qt also marks keypad keys with a modifier of their own,
  // which would otherwise make the keypad's Enter and arrows fail the NoModifier test.
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int count = static_cast<int>(captions_.size());
  const auto copyLine = [&] {
    if (itemIndex_ >= 0 && OnCopyLine) ui::Application().Guarded([&] { OnCopyLine(itemIndex_); });
  };
  if (modifiers == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Up: MoveSelection(itemIndex_ - 1); return;
      case Qt::Key_Down: MoveSelection(itemIndex_ + 1); return;
      case Qt::Key_Home: MoveSelection(0); return;
      case Qt::Key_End: MoveSelection(count - 1); return;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space: copyLine(); return;
      default: break;
    }
  }
  if (event->key() == Qt::Key_C && modifiers == Qt::ControlModifier) {
    copyLine();
    return;
  }
  if (event->key() == Qt::Key_C && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
    if (OnCopyAll) ui::Application().Guarded(OnCopyAll);
    return;
  }
  event->ignore();  // the window's keys (Escape, Page Up, Page Down)
}

void TListLab::focusInEvent(QFocusEvent* event) {
  ui::TGraphicControl::focusInEvent(event);
  // Paint highlights the selected row only while the list has the focus, so gaining or losing it
  // needs a repaint.
  Repaint();
  ui::NotifyRowSelected(this, itemIndex_);
}

void TListLab::focusOutEvent(QFocusEvent* event) {
  ui::TGraphicControl::focusOutEvent(event);
  Repaint();
}

void TListLab::SetCol2Pos(int position) {
  // The limit uses the present width, so the list must have its size first: at a width of 200, 189
  // is taken and 190 is ignored.
  if (position == col2Pos_ || position >= Width() - 10) return;
  col2Pos_ = position;
  Repaint();
}

void TListLab::SetHeadColor(ui::TColor colour) {
  if (colour == headColor_) return;
  headColor_ = colour;
  Repaint();
}

void TListLab::SetLineHeight(int height) {
  if (height == lineHeight_) return;
  lineHeight_ = height;
  Repaint();
}

void TListLab::SetSort(bool sort) {
  if (sort == sort_) return;
  sort_ = sort;
  // Turning Sort off leaves the lines in sorted order; the order they were given in is not kept.
  if (sort_) SortCaptions();
  Repaint();
}

void TListLab::SetTopItem(int item) {
  if (item == topItem_) return;
  topItem_ = item;
  Repaint();
}

void TListLab::SortCaptions() {
  std::stable_sort(captions_.begin(), captions_.end(),
                   [](const std::string& a, const std::string& b) { return ui::SortsBefore(a, b); });
}

void TListLab::Paint(ui::TCanvas& canvas) {
  canvas.SetFont(Font());
  canvas.SetBrushClear(true);
  const int count = static_cast<int>(captions_.size());
  // At height 100 and line height 13, seven rows fit whole; from top row 2 the last is row 9,
  // drawn at y = 91 and cut off at the bottom, or the last line if that comes sooner.
  const int last = LastDrawnRow(count, topItem_, Height(), lineHeight_);
  for (int i = topItem_; i <= last; ++i) {
    if (i < 0) continue;
    const std::optional<RowColumns> columns = SplitRow(captions_[static_cast<std::size_t>(i)]);
    // A line without a bar still takes up its place, since y comes from the row number.
    if (!columns) continue;
    const int y = (i - topItem_) * lineHeight_;
    const bool selected = i == itemIndex_ && hasFocus();
    if (selected) canvas.FillRect(QRect(0, y + 1, Width(), lineHeight_).intersected(rect()), kHighlight);
    if (!glyph_.Empty()) canvas.Draw(2, y + 4, glyph_);
    canvas.SetTextColor(selected ? kHighlightText : headColor_);
    canvas.TextRect(rect(), 13, y + 2, columns->first);
    canvas.SetTextColor(selected ? kHighlightText : Font().color);
    canvas.TextRect(rect(), col2Pos_, y + 2, columns->second);
  }
}

}  // namespace kuc::controls
