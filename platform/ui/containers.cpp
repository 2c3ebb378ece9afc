#include "platform/ui/containers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

#include "platform/ui/accessible.h"

namespace kuc::ui {
namespace {

// A control the user fills or picks from (a field, a list, a check box), not a button that acts.
bool IsPageControl(const QWidget& widget) {
  if (dynamic_cast<const TSpeedButton*>(&widget)) return false;
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    return qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
  }
  return true;
}

// The page's first control in the window's tab order that can take the keyboard now.
QWidget* FirstControlOf(QWidget& page) {
  QWidget* window = page.window();
  for (QWidget* widget = window->nextInFocusChain(); widget && widget != window; widget = widget->nextInFocusChain()) {
    if (!page.isAncestorOf(widget) || !(widget->focusPolicy() & Qt::TabFocus)) continue;
    if (!widget->isVisibleTo(window) || !widget->isEnabled() || !IsPageControl(*widget)) continue;
    return widget;
  }
  return nullptr;
}

}  // namespace

TNotebook::TNotebook(QWidget* parent) : TWinControl<QStackedWidget>(parent) {
  connect(this, &QStackedWidget::currentChanged, this, [this, shown = -1](int index) mutable {
    NotifyPageShown(*this, shown, index);
    shown = index;
  });
}

void TNotebook::SetPageIndex(int index) {
  QWidget* focused = window()->focusWidget();
  const bool onOldPage = focused && currentWidget() && currentWidget()->isAncestorOf(focused);
  // The keyboard leaves the page put away before it goes, so that it does not stop on the control
  // after it (or on the new page itself) on its way to where it goes: a screen reader hears one move.
  if (focusNewPage_ && onOldPage) focused->clearFocus();
  setCurrentIndex(index);
  if (focusNewPage_ && currentWidget()) {
    if (QWidget* first = FirstControlOf(*currentWidget())) {
      first->setFocus(Qt::TabFocusReason);  // as Tab gives it: a field's text selected
      return;
    }
    FocusDefaultButton();
    return;
  }
  if (onOldPage) FocusDefaultButton();
}

bool TNotebook::FocusDefaultButton() {
  for (QPushButton* button : window()->findChildren<QPushButton*>()) {
    if (button->isDefault() && button->isVisibleTo(window()) && button->isEnabled()) {
      button->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  for (QWidget* child : window()->findChildren<QWidget*>()) {
    auto* button = dynamic_cast<TSpeedButton*>(child);
    if (button && button->Default() && button->TabStop() && button->isVisibleTo(window()) && button->isEnabled()) {
      button->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return false;
}

}  // namespace kuc::ui
