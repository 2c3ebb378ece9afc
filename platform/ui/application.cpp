#include "ui/application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <exception>

#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/text.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Under LeakSanitizer (the sanitizer build): memory that system libraries keep for the life of the
// process is not the programs' leak; fontconfig holds its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
#endif

namespace kuc::ui {
namespace {

int argcStore = 1;
char programName[] = "Kavrin_UC";
char* argvStore[] = {programName, nullptr};

}  // namespace

TApplication& Application() {
  static TApplication application;
  return application;
}

void TApplication::Initialise() {
  if (QCoreApplication::instance()) return;
  // Skins are pixel art: a scale factor is always a whole number, and pictures are never smoothed.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  new QApplication(argcStore, argvStore);
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState state) {
    Application().ApplicationStateChanged(state == Qt::ApplicationActive);
  });
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  QGuiApplication::setApplicationDisplayName(ToQt(title));
}

void TApplication::ApplicationStateChanged(bool active) {
  if (active == active_) return;
  active_ = active;
  // Queued, so that the mouse press that activated the program is handled first.
  QMetaObject::invokeMethod(
      qApp,
      [this, active] {
        Guarded([&] {
          if (active && OnActivate) OnActivate();
          if (!active && OnDeactivate) OnDeactivate();
        });
      },
      Qt::QueuedConnection);
}

void TApplication::Minimize() {
  if (minimized_) return;
  const TForm::RestoringWindows restoring;
  minimized_ = true;
  minimizedWindows_.clear();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !dynamic_cast<TForm*>(window)) continue;
    minimizedWindows_.push_back(window);
    if (taskbarButtonVisible_) {
      window->showMinimized();
    } else {
      window->hide();
    }
  }
}

void TApplication::SetTaskbarButtonVisible(bool visible) {
  if (visible == taskbarButtonVisible_) return;
  taskbarButtonVisible_ = visible;
  if (!minimized_) return;
  const TForm::RestoringWindows restoring;
  for (QWidget* window : minimizedWindows_) {
    if (visible) {
      window->showMinimized();
    } else {
      window->hide();
    }
  }
}

void TApplication::Restore() {
  if (!minimized_) return;
  const TForm::RestoringWindows restoring;
  minimized_ = false;
  for (QWidget* window : minimizedWindows_) {
    window->showNormal();
    window->raise();
    window->activateWindow();
  }
  minimizedWindows_.clear();
}

void TApplication::HelpContext(int context) {
  if (helpHandler_) helpHandler_(helpFile_, context);
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

void TApplication::Run() {
  if (!terminated_) QApplication::exec();
}

void TApplication::Terminate() {
  terminated_ = true;
  QCoreApplication::quit();
}

void TApplication::Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error.what());
  }
}

void TApplication::ShowException(const std::string& message) { MessageDlg(message, TMsgDlgType::Error, mbOK, 0); }

}  // namespace kuc::ui
