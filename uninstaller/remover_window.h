// TForm1 of Remover: the small "Uninstalling...." window with its progress list. One second after it
// opens, its timer runs the removal phases (removal_phases.h) once; then the button either closes the
// window ("Close", after a failure) or, as "Finish...", leaves the uninstaller's own file and folder to
// the removal script (removal_script.h) and ends the program.
#pragma once

#include <optional>
#include <string>

#include "platform/dde/dde_client.h"
#include "platform/ui/buttons.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/timer.h"
#include "uninstaller/removal_phases.h"

namespace kuc::uninstaller {

class TForm1 : public ui::TForm {
 public:
  // The program's own path (Windows form) and the command-line arguments after it.
  TForm1(std::string programPath, const std::vector<std::string>& arguments);

  ui::TLabel Label1{this};      // the notice that the product is being removed
  ui::TLabel Label2{this};      // "Progress:-", the heading of the progress list
  ui::TListBox ListBox1{this};  // the progress list, a line for each phase of the removal
  ui::TButton Button1{this};    // "Finish..." (or "Close" after a failure), enabled once the removal has run
  ui::TTimer Timer1;            // runs the removal once, a second after the window opens
  dde::TDdeClientConv DdeClient;

  void Timer1Timer();
  void Button1Click();

  std::string Button1Caption() const { return caption_; }
  std::optional<RemovalEnd> End() const { return end_; }

 private:
  // Places every control and gives it its designed caption and properties (remover_window_layout.cpp).
  void Design();
  void SetButtonCaption(const std::string& caption);

  std::string programPath_;
  std::optional<std::string> groupName_;
  std::string caption_;
  std::optional<RemovalEnd> end_;
};

}  // namespace kuc::uninstaller
