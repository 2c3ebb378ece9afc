#include "platform/ui/message_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"

namespace kuc::ui {
namespace {

MessageBoxRecorder* recorder = nullptr;

// The buttons in the order the platform's boxes show them, with their captions and access keys.
struct ButtonKind {
  TMsgDlgBtn button;
  const char* caption;
  TModalResult result;
};
constexpr ButtonKind kButtons[] = {
    {mbYes, "&Yes", TModalResult::Yes},
    {mbNo, "&No", TModalResult::No},
    {mbOK, "OK", TModalResult::OK},
    {mbCancel, "Cancel", TModalResult::Cancel},
    {mbAbort, "&Abort", TModalResult::Abort},
    {mbRetry, "&Retry", TModalResult::Retry},
    {mbIgnore, "&Ignore", TModalResult::Ignore},
};

// Enter presses OK, or else Yes, or else Retry; Escape presses Cancel, or else No, or else OK. A box of
// Abort, Retry and Ignore has no button for Escape: the user must choose.
TMsgDlgBtn DefaultButton(TMsgDlgButtons buttons) {
  for (const TMsgDlgBtn button : {mbOK, mbYes, mbRetry}) {
    if (buttons & button) return button;
  }
  return TMsgDlgBtn{};
}
TMsgDlgBtn EscapeButton(TMsgDlgButtons buttons) {
  for (const TMsgDlgBtn button : {mbCancel, mbNo, mbOK}) {
    if (buttons & button) return button;
  }
  return TMsgDlgBtn{};
}

// Room beside the title for the window manager's icon and buttons, so the title is never cut.
constexpr int kTitleBarRoom = 110;

int TitleWidth(const QString& title) {
  QFont font = DesktopFont();
  font.setBold(true);
  const int screenWidth =
      QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry().width() : 1024;
  return std::min(QFontMetrics(font).horizontalAdvance(title) + kTitleBarRoom, screenWidth - 40);
}

QString Caption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::Error: return "Error";
    case TMsgDlgType::Warning: return "Warning";
    case TMsgDlgType::Information: return "Information";
    case TMsgDlgType::Confirmation: return "Confirm";
    case TMsgDlgType::Plain: break;
  }
  return ToQt(Application().Title());
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::Error: return QMessageBox::Critical;
    case TMsgDlgType::Warning: return QMessageBox::Warning;
    case TMsgDlgType::Information: return QMessageBox::Information;
    case TMsgDlgType::Confirmation: return QMessageBox::Question;
    case TMsgDlgType::Plain: break;
  }
  return QMessageBox::NoIcon;
}

TModalResult Recorded(const MessageBoxRecord& record) {
  recorder->boxes.push_back(record);
  if (recorder->whileShown) recorder->whileShown(record);
  if (!recorder->answers.empty()) {
    const TModalResult answer = recorder->answers.front();
    recorder->answers.erase(recorder->answers.begin());
    return answer;
  }
  for (const ButtonKind& kind : kButtons) {
    if (record.buttons & kind.button) return kind.result;
  }
  return TModalResult::OK;
}

// A box is a dialog of the window that was active (no minimise or maximise buttons, kept above it), at
// least as wide as its title needs.
void MakeDialogOf(QMessageBox& box, QWidget* active) {
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(TitleWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  if (active && active->windowHandle()) {
    box.winId();
    if (QWindow* handle = box.windowHandle()) handle->setTransientParent(active->windowHandle());
  }
}

}  // namespace

MessageBoxRecorder::MessageBoxRecorder() { recorder = this; }
MessageBoxRecorder::~MessageBoxRecorder() { recorder = nullptr; }

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
  if (recorder) return Recorded({text, type, buttons, helpContext});
  QMessageBox box(IconOf(type), Caption(type), ToQt(text));
  box.setProperty(kHelpContextProperty, helpContext);
  // Texts from outside (a skin's credits, a server's notice) are shown as they stand, never as markup.
  box.setTextFormat(Qt::PlainText);
  // Every button takes the same role, so the box keeps them in the platform's order.
  std::vector<std::pair<QPushButton*, TModalResult>> results;
  for (const ButtonKind& kind : kButtons) {
    if (!(buttons & kind.button)) continue;
    QPushButton* button = box.addButton(kind.caption, QMessageBox::ActionRole);
    results.emplace_back(button, kind.result);
    if (kind.button == DefaultButton(buttons)) box.setDefaultButton(button);
    if (kind.button == EscapeButton(buttons)) box.setEscapeButton(button);
  }
  QPushButton* help = (buttons & mbHelp) ? box.addButton("&Help", QMessageBox::ActionRole) : nullptr;
  // The box's icon, read by what it signals ("Warning"), as the caption says it.
  if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
    icon->setAccessibleName(Caption(type));
  const QPointer<QWidget> active = QApplication::activeWindow();
  MakeDialogOf(box, active);
  // The box closes on any of its buttons; Help instead opens the help at the box's context and leaves
  // the box open, so the box's own handling of its buttons is replaced by one that knows Help.
  QAbstractButton* clicked = nullptr;
  if (auto* row = box.findChild<QDialogButtonBox*>()) {
    QObject::disconnect(row, &QDialogButtonBox::clicked, &box, nullptr);
    QObject::connect(row, &QDialogButtonBox::clicked, &box, [&](QAbstractButton* button) {
      if (button == help) {
        Application().HelpContext(helpContext);
        return;
      }
      clicked = button;
      box.done(0);
    });
  }
  box.exec();
  // The window that was active gets the activation back, and with it the keyboard for the control that
  // had it, as the platform's boxes give it back; a window manager need not.
  if (active && active->isVisible() && QApplication::activeWindow() != active) active->activateWindow();
  for (const auto& [button, result] : results) {
    if (button == clicked) return result;
  }
  return TModalResult::Cancel;
}

}  // namespace kuc::ui
