#include "platform/ui/scroll_bar.h"

#include <QStyle>
#include <QStyleFactory>

namespace kuc::ui {

TScrollBar::TScrollBar(QWidget* parent) : TWinControl<QScrollBar>(parent) {
  setOrientation(Qt::Vertical);
  setMaximum(100);
  // The platform's own look, the classic one of Qt's "Windows" style: a silver thumb with raised edges
  // over a dithered track, so the thumb stands out whatever the desktop's style.
  static QStyle* const classic = QStyleFactory::create("Windows");
  if (classic) setStyle(classic);
  QPalette colours = palette();
  colours.setColor(QPalette::Button, kButtonFace);
  colours.setColor(QPalette::Light, Qt::white);
  colours.setColor(QPalette::Midlight, QColor(223, 223, 223));
  colours.setColor(QPalette::Dark, kButtonShadow);
  colours.setColor(QPalette::Shadow, Qt::black);
  colours.setColor(QPalette::ButtonText, Qt::black);
  setPalette(colours);
  connect(this, &QScrollBar::valueChanged, [this](int) {
    if (OnChange) Application().Guarded(OnChange);
  });
}

}  // namespace kuc::ui
