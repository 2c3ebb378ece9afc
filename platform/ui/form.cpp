#include "ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "ui/application.h"
#include "ui/text.h"

namespace kuc::ui {

TForm::TForm(bool borderless) : TControl(nullptr) {
  setWindowFlags(borderless ? Qt::Window | Qt::FramelessWindowHint : Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFocusPolicy(Qt::StrongFocus);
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
  if (event->type() == QEvent::WindowActivate && OnActivate) Application().Guarded(OnActivate);
  if (event->type() == QEvent::WindowDeactivate && OnDeactivate) Application().Guarded(OnDeactivate);
  return TControl::event(event);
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
