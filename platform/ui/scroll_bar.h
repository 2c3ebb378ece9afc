// TScrollBar: a vertical scroll bar with the platform's properties. OnChange fires whenever the position
// changes, by the user or by the program.
#pragma once

#include <QScrollBar>

#include "platform/ui/win_control.h"

namespace kuc::ui {

class TScrollBar : public TWinControl<QScrollBar> {
 public:
  explicit TScrollBar(QWidget* parent);

  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  int Position() const { return value(); }
  void SetMin(int min) { setMinimum(min); }
  // A maximum below the position lowers the position to it (and raises OnChange).
  void SetMax(int max) { setMaximum(max); }
  void SetPosition(int position) { setValue(position); }
  int LargeChange() const { return pageStep(); }
  void SetLargeChange(int change) { setPageStep(change); }
  int SmallChange() const { return singleStep(); }
  void SetSmallChange(int change) { setSingleStep(change); }

  std::function<void()> OnChange;
};

}  // namespace kuc::ui
