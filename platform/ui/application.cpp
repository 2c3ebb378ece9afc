#include "platform/ui/application.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPalette>
#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>

#include "platform/base/product.h"
#include "platform/ui/accessible.h"
#include "platform/ui/desktop.h"
#include "platform/ui/font.h"
#include "platform/ui/form.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text.h"
#include "platform/ui/timer.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Under LeakSanitizer (the sanitizer build): memory that system libraries keep for the life of the
// process is not the programs' leak; fontconfig holds its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
#endif

namespace kuc::ui {
namespace {

// F1 anywhere in the program opens the help at the context of the window it was pressed in: a form's
// help context (1 the input window, 2 the output window, ...) or a message box's own.
class HelpKey : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    QWidget* window = widget->window();
    if (const auto* form = dynamic_cast<const TForm*>(window)) {
      Application().HelpContext(form->HelpContext());
    } else {
      Application().HelpContext(window->property(kHelpContextProperty).toInt());
    }
    return true;
  }
};

// Alt with a letter that no label, button or menu of the window answers to types nothing in a text field:
// the platform's dialogs beep for such a key, where Qt's fields would type the letter ("n" into a shipping
// address for Alt+N). Shortcuts have had the key first; AltGr (Ctrl+Alt on some keyboards) still types.
class UnmatchedAltKey : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::ControlModifier)) return false;
    if (key->text().isEmpty() || !key->text()[0].isPrint()) return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget || !widget->testAttribute(Qt::WA_InputMethodEnabled)) return false;
    Beep();
    return true;
  }
};

// The activate and deactivate notices on their way, waiting for the press that caused an activation.
class PendingNotices : public QObject {
 public:
  PendingNotices() {
    grace_.SetEnabled(false);
    grace_.SetInterval(TApplication::kActivationGrace);
    grace_.OnTimer = [this] { Deliver(true); };
  }

  void Add(std::function<void()> notice, bool activation) {
    notices_.push_back({std::move(notice), activation});
    if (activation) {
      grace_.SetEnabled(false);
      grace_.SetEnabled(true);
    } else {
      QueueDelivery(false);
    }
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // After the press has been handled: the notices follow it.
    if (event->type() == QEvent::MouseButtonPress && grace_.Enabled()) QueueDelivery(true);
    return false;
  }

 private:
  struct Notice {
    std::function<void()> deliver;
    bool activation;
  };

  void QueueDelivery(bool waitingToo) {
    if (waitingToo) grace_.SetEnabled(false);
    QMetaObject::invokeMethod(
        this, [this, waitingToo] { Deliver(waitingToo); }, Qt::QueuedConnection);
  }
  // The notices in order; without waitingToo, only those before an activation that still waits.
  void Deliver(bool waitingToo) {
    if (waitingToo) grace_.SetEnabled(false);
    std::size_t count = 0;
    while (count < notices_.size() && (waitingToo || !grace_.Enabled() || !notices_[count].activation)) ++count;
    std::vector<Notice> due(std::make_move_iterator(notices_.begin()),
                            std::make_move_iterator(notices_.begin() + static_cast<std::ptrdiff_t>(count)));
    notices_.erase(notices_.begin(), notices_.begin() + static_cast<std::ptrdiff_t>(count));
    for (const Notice& notice : due) Application().Guarded(notice.deliver);
  }

  std::vector<Notice> notices_;
  TTimer grace_;
};

PendingNotices& Notices() {
  static PendingNotices* notices = [] {
    auto* made = new PendingNotices;
    qApp->installEventFilter(made);
    return made;
  }();
  return *notices;
}

int argcStore = 1;
std::string programName;  // Qt keeps the arguments for the life of its application
char* argvStore[] = {nullptr, nullptr};

}  // namespace

std::string WindowClassOf(std::string_view programPath) {
  const std::size_t slash = programPath.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
  if (name.size() > 4) {
    std::string extension(name.substr(name.size() - 4));
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".exe") name.remove_suffix(4);
  }
  return name.empty() ? Product().programName : std::string(name);
}

TApplication& Application() {
  static TApplication application;
  return application;
}

void TApplication::InitialiseOffscreen() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Initialise();
}

void TApplication::Initialise() {
  if (QCoreApplication::instance()) return;
  // Skins are pixel art: a scale factor is always a whole number, and pictures are never smoothed.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  std::error_code error;
  programName = WindowClassOf(std::filesystem::read_symlink("/proc/self/exe", error).string());
  argvStore[0] = programName.data();
  new QApplication(argcStore, argvStore);
  // A selected row or chosen item stands out as on the platform: white on navy (16:1), where the style's
  // own light blue gives white text 3.7:1.
  QPalette palette = QApplication::palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    palette.setColor(group, QPalette::HighlightedText, Qt::white);
  }
  QApplication::setPalette(palette);
  // Controls write in the forms' font from their making; Qt's own windows (and what they hold) in the
  // desktop's (font.h).
  QApplication::setFont(TFont().ToQFont());
  for (const char* window : {"QMessageBox", "QMenu", "QFileDialog", "QTipLabel"}) {
    QApplication::setFont(DesktopFont(), window);
  }
  // A screen reader names the program by the application's name: the program file's, without ".exe".
  QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) name.chop(4);
  if (!name.isEmpty()) QCoreApplication::setApplicationName(name);
  // Our controls' accessible interfaces answer before Qt's own: the factory installed last is asked first.
  InstallAccessibleFactory();
  QApplication::setQuitOnLastWindowClosed(false);
  qApp->installEventFilter(new HelpKey);
  qApp->installEventFilter(new UnmatchedAltKey);
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState state) {
    Application().ApplicationStateChanged(state == Qt::ApplicationActive);
  });
}

// The title names the message boxes. It is not made Qt's application display
// name, which the X platform would append to every window's caption ("Uninstalling.... - Example Writer
// Uninstaller"): each window shows its own caption as it stands.
void TApplication::SetTitle(const std::string& title) { title_ = title; }

void TApplication::ApplicationStateChanged(bool active) {
  if (active == active_) return;
  active_ = active;
  DeliverNotice(
      [this, active] {
        if (active && OnActivate) OnActivate();
        if (!active && OnDeactivate) OnDeactivate();
      },
      active);
}

void TApplication::DeliverNotice(std::function<void()> notice, bool activation) {
  Notices().Add(std::move(notice), activation);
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

void TApplication::ProcessPaintMessages() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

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
