#include "platform/ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWheelEvent>

#include "platform/ui/application.h"
#include "platform/ui/text.h"

namespace kuc::ui {

TForm::TForm(bool borderless) : TControl(nullptr) {
  setWindowFlags(borderless ? Qt::Window | Qt::FramelessWindowHint : Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The window itself never takes the focus: a press on its picture, a label or a glyph button (the
  // window menu's among them) leaves the keyboard with the control that has it, as the platform's
  // graphic controls do, and Tab goes round the controls only. With no control focused, the keys still
  // reach the window (OnKeyDown).
  setFocusPolicy(Qt::NoFocus);
}

void TForm::SetCaption(const std::string& caption) { setWindowTitle(ToQt(caption)); }

void TForm::SetClientSize(int width, int height) { setFixedSize(width, height); }

void TForm::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TForm::Show() {
  show();
  raise();
  activateWindow();
}

void TForm::Hide() { hide(); }

TModalResult TForm::ShowModal() {
  modalResult_ = TModalResult::None;
  const QPointer<QWidget> active = QApplication::activeWindow();
  setWindowModality(Qt::ApplicationModal);
  Show();
  QEventLoop loop;
  modalLoop_ = &loop;
  if (modalResult_ == TModalResult::None) loop.exec();
  modalLoop_ = nullptr;
  hide();
  setWindowModality(Qt::NonModal);
  // The window that was active gets the activation back, as the platform's modal showing does; without
  // a window manager nothing else would give it, and the keyboard would go nowhere.
  if (active && active != this && active->isVisible()) active->activateWindow();
  return modalResult_;
}

void TForm::SetModalResult(TModalResult result) {
  modalResult_ = result;
  if (modalLoop_ && result != TModalResult::None) modalLoop_->quit();
}

void TForm::Close() { close(); }

bool TForm::event(QEvent* event) {
  // Delivered as the application's notices are: an activation after the press that caused it, so that
  // a press on an inactive window's header lands on GreyHead, not on the buttons beneath it.
  const auto deliver = [this](TNotifyEvent TForm::*notice, bool activation) {
    Application().DeliverNotice(
        [form = QPointer<TForm>(this), notice] {
          if (form && (*form).*notice) ((*form).*notice)();
        },
        activation);
  };
  if (event->type() == QEvent::WindowActivate) deliver(&TForm::OnActivate, true);
  if (event->type() == QEvent::WindowDeactivate) deliver(&TForm::OnDeactivate, false);
  return TControl::event(event);
}

void TForm::keyPressEvent(QKeyEvent* event) {
  if (OnKeyDown) Application().Guarded([&] { OnKeyDown(event->key()); });
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const int key = event->key();
  if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) &&
      PressDialogButton(key != Qt::Key_Escape)) {
    return;
  }
  TControl::keyPressEvent(event);
}

bool TForm::PressDialogButton(bool enter) {
  const auto usable = [this](const QWidget* button) {
    return button->window() == this && button->isVisible() && button->isEnabled();
  };
  if (enter) {
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && usable(focused)) {
      focused->click();
      return true;
    }
  }
  for (QPushButton* button : findChildren<QPushButton*>()) {
    const bool stands = enter ? button->isDefault() : button->property(kCancelButtonProperty).toBool();
    if (stands && usable(button)) {
      button->click();
      return true;
    }
  }
  // The skinned windows' default and cancel buttons are glyph buttons (no Qt class of their own, so
  // found by their C++ type).
  for (QWidget* child : findChildren<QWidget*>()) {
    auto* button = dynamic_cast<TSpeedButton*>(child);
    if (!button) continue;
    const bool stands = enter ? button->Default() : button->Cancel();
    if (stands && usable(button)) {
      Application().Guarded([button] { button->Press(); });
      return true;
    }
  }
  return false;
}

void TForm::wheelEvent(QWheelEvent* event) {
  if (!OnMouseWheel) return TControl::wheelEvent(event);
  Application().Guarded([&] { OnMouseWheel(event->angleDelta().y(), event->position().toPoint()); });
  event->accept();
}

void TForm::showEvent(QShowEvent* event) {
  TControl::showEvent(event);
  if (OnShow && !event->spontaneous() && restoring == 0) Application().Guarded(OnShow);
}

void TForm::closeEvent(QCloseEvent* event) {
  if (modalLoop_) {
    SetModalResult(TModalResult::Cancel);
  } else if (OnClose) {
    Application().Guarded(OnClose);
  }
  event->accept();
}

}  // namespace kuc::ui
