// TOwnerDrawListBox: a list whose owner draws its rows (OnDrawItem), on the window colour, with a
// vertical scroll bar at its right edge whenever more rows are held than it can show.
#pragma once

#include <QScrollBar>

#include "ui/list_box.h"

namespace kuc::ui {

class TOwnerDrawListBox : public TListBox {
 public:
  explicit TOwnerDrawListBox(QWidget* parent);

  QScrollBar& ScrollBar() { return scrollBar_; }
  // How many whole rows fit.
  int VisibleRows() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateScrollBar();

  QScrollBar scrollBar_;
};

}  // namespace kuc::ui
