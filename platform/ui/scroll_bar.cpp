#include "ui/scroll_bar.h"

namespace kuc::ui {

TScrollBar::TScrollBar(QWidget* parent) : TWinControl<QScrollBar>(parent) {
  setOrientation(Qt::Vertical);
  setMaximum(100);
  connect(this, &QScrollBar::valueChanged, [this](int) {
    if (OnChange) Application().Guarded(OnChange);
  });
}

}  // namespace kuc::ui
