// The installer's windows made as the program makes them, offscreen, in a machine prefix of the test's
// own: the medium is the folder C:\Medium holding the eight source files, "PROGMAN" is a service of the
// test's that records the command blocks, and every box and shell call is recorded.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "installer/install_wizard.h"
#include "installer/missing_file_dialog.h"
#include "platform/dde/dde_service.h"
#include "platform/shell/shell_open.h"
#include "platform/ui/message_box.h"
#include "tests/platform/temporary_prefix.h"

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

// The desktop's menu folders of the test's own: XDG_DATA_HOME and XDG_CONFIG_HOME below a folder, set
// while the object lives and put back after.
class TestMenuFolders {
 public:
  explicit TestMenuFolders(const std::filesystem::path& below) : below_(below) {
    for (const char* variable : kVariables) {
      if (const char* old = std::getenv(variable)) old_[variable] = old;
      std::filesystem::create_directories(Of(variable));
      ::setenv(variable, Of(variable).c_str(), 1);
    }
  }
  TestMenuFolders(const TestMenuFolders&) = delete;
  TestMenuFolders& operator=(const TestMenuFolders&) = delete;
  ~TestMenuFolders() {
    for (const char* variable : kVariables) {
      if (old_.count(variable)) {
        ::setenv(variable, old_[variable].c_str(), 1);
      } else {
        ::unsetenv(variable);
      }
    }
  }
  std::filesystem::path Of(const std::string& variable) const { return below_ / variable; }
  const std::filesystem::path& Root() const { return below_; }

 private:
  static constexpr const char* kVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME"};
  std::filesystem::path below_;
  std::map<std::string, std::string> old_;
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
