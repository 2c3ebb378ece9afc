// The desktop's services that the windows use: the clipboard, the system beep, the screen cursor, the
// pointer's position and the control under a screen point. A test replaces the clipboard and the beep by
// recorders (DesktopRecorder) so that nothing leaves the test.
#pragma once

#include <QPoint>
#include <QWidget>
#include <string>
#include <vector>

namespace kuc::ui {

// Plain text on the clipboard, replacing what was there (Windows-1252).
void SetClipboardText(const std::string& text);
std::string ClipboardText();

// The X primary selection (the text last selected anywhere, which a middle click pastes); empty where
// the desktop has none.
std::string PrimarySelectionText();

// The default system beep.
void Beep();

enum class TCursor { Default, Drag };
// The cursor shown over the whole screen, until it is set back to Default.
void SetScreenCursor(TCursor cursor);

QPoint CursorPos();

// The program's own control under a screen point, disabled controls included; never another program's
// window. Nothing when no control of the program is there.
QWidget* ControlAt(QPoint screenPoint);

// Whether the program is the active (foreground) application.
bool ApplicationActive();

// While it lives, the clipboard and beeps are recorded instead of reaching the desktop, and the pointer
// position and active state can be set.
class DesktopRecorder {
 public:
  DesktopRecorder();
  ~DesktopRecorder();
  DesktopRecorder(const DesktopRecorder&) = delete;
  DesktopRecorder& operator=(const DesktopRecorder&) = delete;

  std::string clipboard;
  std::string primarySelection;
  int beeps = 0;
  TCursor cursor = TCursor::Default;
  QPoint cursorPos;
  bool active = true;
};

}  // namespace kuc::ui
