#include "ui/message_box.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include "ui/application.h"
#include "ui/text.h"

namespace kuc::ui {
namespace {

MessageBoxRecorder* recorder = nullptr;

struct ButtonKind {
  TMsgDlgBtn button;
  QMessageBox::StandardButton qt;
  TModalResult result;
};
constexpr ButtonKind kButtons[] = {
    {mbYes, QMessageBox::Yes, TModalResult::Yes},         {mbNo, QMessageBox::No, TModalResult::No},
    {mbOK, QMessageBox::Ok, TModalResult::OK},            {mbCancel, QMessageBox::Cancel, TModalResult::Cancel},
    {mbAbort, QMessageBox::Abort, TModalResult::Abort},   {mbRetry, QMessageBox::Retry, TModalResult::Retry},
    {mbIgnore, QMessageBox::Ignore, TModalResult::Ignore},
};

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

}  // namespace

MessageBoxRecorder::MessageBoxRecorder() { recorder = this; }
MessageBoxRecorder::~MessageBoxRecorder() { recorder = nullptr; }

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
  if (recorder) return Recorded({text, type, buttons, helpContext});
  QMessageBox box(IconOf(type), Caption(type), ToQt(text));
  box.setProperty(kHelpContextProperty, helpContext);
  // Texts from outside (a skin's credits, a server's notice) are shown as they stand, never as markup.
  box.setTextFormat(Qt::PlainText);
  for (const ButtonKind& kind : kButtons) {
    if (buttons & kind.button) box.addButton(kind.qt);
  }
  QPushButton* help = (buttons & mbHelp) ? box.addButton(QMessageBox::Help) : nullptr;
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
  const QMessageBox::StandardButton pressed = box.standardButton(clicked ? clicked : box.clickedButton());
  for (const ButtonKind& kind : kButtons) {
    if (kind.qt == pressed) return kind.result;
  }
  return TModalResult::Cancel;
}

}  // namespace kuc::ui
