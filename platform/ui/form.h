// TForm: a window of the programs. A skinned window has no system frame (borderless); each has
// an exact client size, a place on the screen, an optional modal showing with a result, and a help
// context.
#pragma once

#include <QEventLoop>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/speed_button.h"

namespace kuc::ui {

class TForm : public TControl {
 public:
  explicit TForm(bool borderless = true);

  void SetCaption(const std::string& caption);
  void SetClientSize(int width, int height);
  void CentreOnScreen();
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int context) { helpContext_ = context; }

  void Show();
  void Hide();
  bool Showing() const { return isVisible(); }
  // Shows the window modally and returns the result that closed it.
  TModalResult ShowModal();
  void SetModalResult(TModalResult result);
  TModalResult ModalResult() const { return modalResult_; }
  bool Modal() const { return modalLoop_ != nullptr; }
  void Close();

  // OnActivate: the window became the active one (delivered after the input event that activated it has
  // been handled). OnShow: every showing. OnClose: the window is closed (by Close, or by the desktop, for
  // example with Alt+F4).
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnShow;
  TNotifyEvent OnClose;
  // Enter that none of the window's controls took presses the focused button, or else the default
  // button; Escape presses the cancel button; each only while that button is shown and enabled. Push
  // buttons and speed buttons may each be either (TButton and TSpeedButton SetDefault, SetCancel).
  // OnKeyDown: a key pressed in the window that none of its controls took (a Qt::Key). OnMouseWheel: the
  // wheel turned over the window or a control that does not scroll by itself; delta in eighths of a
  // degree (120 a notch, less from a fine-grained wheel), at a point of the window.
  std::function<void(int key)> OnKeyDown;
  std::function<void(int delta, QPoint at)> OnMouseWheel;

  // While one lives, showing a window again (restoring it from the taskbar or the notification area) does
  // not raise OnShow: it is the same showing going on.
  struct RestoringWindows {
    RestoringWindows() { ++restoring; }
    ~RestoringWindows() { --restoring; }
    RestoringWindows(const RestoringWindows&) = delete;
    RestoringWindows& operator=(const RestoringWindows&) = delete;
  };

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  int helpContext_ = 0;
  TModalResult modalResult_ = TModalResult::None;
  QEventLoop* modalLoop_ = nullptr;
  // Presses the button that Enter (or Escape) stands for; false when there is none.
  bool PressDialogButton(bool enter);
  static inline int restoring = 0;
};

}  // namespace kuc::ui
