// TListBox: a list of rows of a fixed height inside the platform's sunken frame, with one selected row,
// a notice when the user selects another, and a vertical scroll bar at its right edge whenever more rows
// are held than it can show. Its owner may draw the rows (OnDrawItem); otherwise each row's text is
// written on the window colour, the selected row on the desktop's highlight colour, and the whole list
// in grey while it is disabled.
//
// Keys: Up and Down move the selection, Page Up and Page Down by a page, Home and End to the first and
// last row. Every other key goes on to the window, so Enter presses its default button and Escape its
// cancel button, as the platform's lists let them.
#pragma once

#include <QRect>
#include <QScrollBar>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace kuc::ui {

class TCanvas;

class TListBox : public TControl {
 public:
  explicit TListBox(QWidget* parent);

  void Add(const std::string& item);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int index);

  // How many whole rows fit inside the frame.
  int VisibleRows() const;
  // The area the rows are drawn in: inside the frame, left of the scroll bar when it shows.
  QRect RowArea() const;
  QScrollBar& ScrollBar() { return scrollBar_; }

  // Draws row index in rect; selected tells whether it is the selected row, whose brush and text colours
  // the canvas then holds (otherwise the list's colour and the font's). Without it the row's text is
  // written in the font's colour.
  std::function<void(TCanvas& canvas, int index, const QRect& rect, bool selected)> OnDrawItem;
  TNotifyEvent OnChange;
  // A row as a screen reader reads it, for an owner whose rows carry drawing marks (the row itself when
  // not set).
  std::function<std::string(int index)> OnAccessibleText;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateScrollBar();
  void PaintRows(TCanvas& canvas, const QRect& area);
  // The selection the user moved to: selected, brought into view, and OnChange when it changed.
  void UserSelects(int index);

  std::vector<std::string> items_;
  int itemIndex_ = -1;
  int itemHeight_ = 16;
  int topIndex_ = 0;
  QScrollBar scrollBar_;
};

}  // namespace kuc::ui
