// Message boxes: the programs' only way of telling the user something. A test replaces them by a
// recorder that keeps every box and answers with a chosen button, so no test shows a window.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kuc::ui {

enum class TMsgDlgType { Error, Warning, Information, Confirmation, Plain };

enum TMsgDlgBtn : unsigned {
  mbOK = 1,
  mbCancel = 2,
  mbYes = 4,
  mbNo = 8,
  mbAbort = 16,
  mbRetry = 32,
  mbIgnore = 64,
  mbHelp = 128,
};
using TMsgDlgButtons = unsigned;

enum class TModalResult { None, OK, Cancel, Yes, No, Abort, Retry, Ignore };

struct MessageBoxRecord {
  std::string text;  // Windows-1252
  TMsgDlgType type;
  TMsgDlgButtons buttons;
  int helpContext;
};

// Shows a modal box and returns the button that closed it. The Help button opens the help file at the
// box's help context and leaves the box open.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);

// The converter's error box: OK and Help, help context 4.
inline TModalResult ShowErrorBox(const std::string& text) {
  return MessageDlg(text, TMsgDlgType::Error, mbOK | mbHelp, 4);
}

// A plain box with OK and the application's title as its caption.
inline TModalResult ShowMessage(const std::string& text) { return MessageDlg(text, TMsgDlgType::Plain, mbOK, 0); }

class MessageBoxRecorder {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  std::vector<MessageBoxRecord> boxes;
  // The answer to the next boxes, in turn; when none is left, OK (or the first button offered).
  std::vector<TModalResult> answers;
  // Called while a box is "shown", for a test that acts as the user would before answering.
  std::function<void(const MessageBoxRecord&)> whileShown;
};

}  // namespace kuc::ui
