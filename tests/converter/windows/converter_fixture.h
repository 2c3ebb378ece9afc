// The converter's windows made as the program makes them, offscreen, in a program folder and a machine
// prefix of the test's own, with every box, menu, file dialog, help call, clipboard, notification-area
// call and shell call recorded instead of reaching the desktop.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "converter/data/data_file.h"
#include "converter/windows/converter_windows.h"
#include "platform/shell/shell_open.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/notify_icon.h"
#include "platform/ui/open_dialog.h"
#include "platform/ui/popup_menu.h"
#include "tests/support/data_file_builder.h"
#include "tests/support/skin_builder.h"
#include "tests/support/temporary_folder.h"

namespace kuc::test {

class ConverterFixture : public ::testing::Test {
 protected:
  ConverterFixture();
  ~ConverterFixture() override;

  // The files of the program folder, before Start.
  void WriteDataFile(const std::vector<data::CategoryRecord>& categories);
  void WriteSkin(const TestSkin& skin, const std::string& fileName = "default.kcs");
  std::string ProgramFile(const std::string& name) const;  // Windows form

  // Makes the windows in the program's order and runs their creation.
  void Start();
  // The same as the program starts: the output and preferences windows' creation waits for the input
  // window's first picture (the events are not run here), and the preferences window is built when the
  // program first asks for it (preferences_ is then null: windows_->Preferences() gives it).
  void StartAsTheProgramDoes();

  // A conversion of quantity in unit u of the chosen category, as the user asks for it.
  void Convert(double quantity, int category, int unit);

  const TemporaryFolder root_{"kuc-windows"};  // the program folder and the prefix
  std::filesystem::path folder_;               // Linux path of the program folder
  windows::ConverterState state_;
  ui::MessageBoxRecorder boxes_;
  ui::DesktopRecorder desktop_;
  ui::PopupMenuRecorder menus_;
  ui::NotifyIconRecorder trayShell_;
  shell::ShellRecorder shell_;
  ui::OpenDialogRecorder dialogs_;
  // The help the windows asked for: a context, or 0 for the contents.
  std::vector<int> help_;
  std::unique_ptr<windows::ConverterWindows> windows_;
  windows::TInForm* input_ = nullptr;
  windows::TOutForm* output_ = nullptr;
  windows::TPrefForm* preferences_ = nullptr;
  windows::TAboutFrm* about_ = nullptr;

 private:
  void MakeWindows(bool buildPreferences = true);

  std::string oldPrefix_;
};

// Categories of n units each ("unit 0" ... with factors 1, 2, ...), for list lengths.
data::CategoryRecord CategoryOf(const std::string& name, int units);

}  // namespace kuc::test
