// TApplication: the program as a whole, over Qt's application object. One per process (Application()).
//
// It holds the title of the taskbar button, the main window, the activate and deactivate notices, the
// minimised state of all windows, the help file and the standard error box for an error that no handler
// caught: every event handler runs through Guarded, so such an error ends that event and the program goes
// on.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kuc::ui {

class TForm;

// The help context of a window that is not a form (a message box), for F1.
inline constexpr const char* kHelpContextProperty = "uiHelpContext";

// The window class a program's windows carry (X's WM_CLASS, by which task bars group windows): its file
// name without ".exe", so that each program of the suite has its own; the product's program name when
// the path gives none (platform/base/product.h). For a product whose program name is "Writer":
//   "/opt/example/setup.exe" -> "setup";  "Uninstall.exe" -> "Uninstall";  "tool" -> "tool";  "" -> "Writer"
std::string WindowClassOf(std::string_view programPath);

class TApplication {
 public:
  // Qt's application must exist before any window; the constructor of the program's entry makes it,
  // named for the running program's file (WindowClassOf).
  static void Initialise();
  // The same for a tool that draws windows into pictures: on Qt's offscreen platform unless the
  // environment names another (QT_QPA_PLATFORM).
  static void InitialiseOffscreen();

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  TForm* MainForm() const { return mainForm_; }
  void SetMainForm(TForm* form) { mainForm_ = form; }

  // The application's notices, delivered after the input event that caused them has been handled.
  std::function<void()> OnActivate;
  std::function<void()> OnDeactivate;

  // Delivers an activate or deactivate notice (the application's or a window's) after the event being
  // handled. An activation waits for the mouse press that caused it: a window manager activates a
  // window before the press that activated it arrives, and the press must meet the window as it was
  // while inactive. It is delivered once that press has been handled, or kActivationGrace milliseconds
  // later when no press comes (activation from the keyboard). Notices keep their order.
  static constexpr int kActivationGrace = 300;
  void DeliverNotice(std::function<void()> notice, bool activation);

  // Minimising hides every window of the program into the taskbar button; with the taskbar button hidden
  // the windows are not shown at all (the notification-area icon is then the way back).
  void Minimize();
  void Restore();
  void SetTaskbarButtonVisible(bool visible);
  bool Minimized() const { return minimized_; }
  bool TaskbarButtonVisible() const { return taskbarButtonVisible_; }

  // Help: the file, and what opens it. The help viewer installs the handler; a context of 0 asks for the
  // file's contents topic. F1 in any window opens the help at that window's context.
  const std::string& HelpFile() const { return helpFile_; }
  void SetHelpFile(const std::string& windowsPath) { helpFile_ = windowsPath; }
  void HelpContext(int context);
  void HelpContents() { HelpContext(0); }
  using HelpHandler = std::function<void(const std::string& helpFile, int context)>;
  void SetHelpHandler(HelpHandler handler) { helpHandler_ = std::move(handler); }

  void ProcessMessages();
  // The pending messages but those of the keyboard and the mouse: windows repaint, nothing is clicked.
  void ProcessPaintMessages();
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // For a test that ends the program more than once in one process.
  void ClearTerminated() { terminated_ = false; }

  // Runs a handler; an error it raises is shown in the standard error box and ends only that event.
  void Guarded(const std::function<void()>& handler);
  // The standard error box: the error's message with OK, as Guarded shows an error that no handler caught.
  void ShowException(const std::string& message);

 private:
  void ApplicationStateChanged(bool active);

  std::string title_;
  TForm* mainForm_ = nullptr;
  bool minimized_ = false;
  bool taskbarButtonVisible_ = true;
  bool active_ = false;
  bool terminated_ = false;
  std::vector<QWidget*> minimizedWindows_;
  std::string helpFile_;
  HelpHandler helpHandler_;
};

TApplication& Application();

}  // namespace kuc::ui
