// The installer's windows made as the program makes them, offscreen, in a machine prefix of the test's
// own: the medium is the folder C:\Medium holding the eight source files, "PROGMAN" is a service of the
// test's that records the command blocks, and every box and shell call is recorded.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dde/dde_service.h"
#include "installer/missing_file_dialog.h"
#include "installer/wizard_window.h"
#include "platform/temporary_prefix.h"
#include "shell/shell_open.h"
#include "ui/message_box.h"

namespace kuc::test {

// "PROGMAN" as the test wants it: answering or silent, taking or refusing executes.
class RecordingProgramManager : public dde::DdeService {
 public:
  bool Connect(const std::string&) override { return answers; }
  bool MakeReady() override { return answers; }
  std::optional<std::string> Request(const std::string&, const std::string& item) override;
  bool Execute(const std::string&, const std::string& data) override;

  bool answers = true;
  bool takesExecutes = true;
  std::string groups = "Accessories\r\nKavrin Tools\r\n";
  std::vector<std::string> executes;
  std::function<void()> whileExecuting;
};

// The missing-file dialog answering as a user would: each answer acts on the dialog, then closes it.
class ScriptedMissingFile : public installer::Tmissingfile {
 public:
  using installer::Tmissingfile::Tmissingfile;
  ui::TModalResult Ask() override;

  std::deque<std::function<ui::TModalResult(ScriptedMissingFile&)>> answers;
  int asked = 0;
};

// The bars and the step caption each time the caption changes (its group box repainted).
struct StepSnapshot {
  std::string caption;
  int overall, overallMax, step, stepMax;
};

class InstallerFixture : public ::testing::Test {
 protected:
  InstallerFixture();
  ~InstallerFixture() override;

  // The eight source files, each with contents of its own; the product's name (Breva_reg.ex_) to content.
  void WriteMedium();
  void WriteMediumFile(const std::string& name, const std::string& bytes);
  std::string MediumContents(const std::string& sourceName) const { return medium_.at(sourceName); }
  // A path below drive_c as Linux names it.
  std::filesystem::path OnC(const std::string& relative) const;

  // Makes the missing-file dialog and the wizard, as the program does at start-up, for an installer in
  // the medium's folder (a Windows-form path).
  void Start(const std::string& mediumFolder = "C:\\Medium");
  // Next through the Intro, Folder and Icons pages with what they hold, to the summary page.
  void ToSummary();
  // Next on the summary page: the installation run.
  void Install();
  void Next() { wizard_->NextBut.click(); }

  TemporaryPrefix prefix_;
  std::map<std::string, std::string> medium_;
  std::shared_ptr<RecordingProgramManager> progman_ = std::make_shared<RecordingProgramManager>();
  dde::DdeServiceDirectory services_;
  ui::MessageBoxRecorder boxes_;
  shell::ShellRecorder shell_;
  std::unique_ptr<ScriptedMissingFile> missing_;
  std::unique_ptr<installer::TForm1> wizard_;
  std::vector<StepSnapshot> steps_;

 private:
  std::unique_ptr<QObject> stepWatcher_;
};

}  // namespace kuc::test
