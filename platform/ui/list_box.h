// TListBox: a list of rows that its owner draws (owner-drawn rows of a fixed height), with one selected
// row and a notice when the user selects another.
#pragma once

#include <QRect>
#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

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
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  int itemHeight_ = 16;
  int topIndex_ = 0;
};

}  // namespace kuc::ui
