// The installation run of the wizard: the destination folder made level by level, the product's files
// expanded from the installer's folder while both progress bars advance, a missing source located,
// skipped or the run stopped, and then the icon and registration steps (program_group_step.cpp).
#include "installer/file_table.h"
#include "installer/install_wizard.h"
#include "installer/installation_plan.h"
#include "installer/installer_texts.h"
#include "installer/replace_text.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/lz/lz_expand.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"

namespace kuc::installer {
namespace {

using ui::TModalResult;
using ui::TMsgDlgType;

// The library's handles, closed on every path out of one expansion.
class LzHandle {
 public:
  // Takes over whatever LZOpenFileA returned, a negative error code included; Open() tells the two
  // apart, and 0 is a valid handle.
  explicit LzHandle(int handle) : handle_(handle) {}
  ~LzHandle() { Close(); }
  // A copy would close the same library handle a second time.
  LzHandle(const LzHandle&) = delete;
  LzHandle& operator=(const LzHandle&) = delete;
  int Get() const { return handle_; }
  bool Open() const { return handle_ >= 0; }
  // May be called early and more than once: the -1 left behind makes the destructor's later call
  // do nothing.
  void Close() {
    if (handle_ >= 0) lz::LZClose(handle_);
    handle_ = -1;
  }

 private:
  int handle_;
};

void ShowError(const std::string& text) { ui::MessageDlg(text, TMsgDlgType::Error, ui::mbOK, 0); }

}  // namespace

void TForm1::SetStepCaption(std::string_view caption) {
  // The run does not go back to the event loop between steps, so the caption is painted at once by
  // repaint() instead of waiting for a later paint event.
  Group2.SetCaption(std::string(caption));
  Group2.repaint();
}

// Moves both bars by the same weight. Skipped files must pass through here too, or the bars would
// fall short of the share that kFilesWeight gives the file step.
void TForm1::Advance(int weight) {
  Prog1.SetPosition(Prog1.Position() + weight);
  Prog2.SetPosition(Prog2.Position() + weight);
}

void TForm1::InstallationRun() {
  Prog1.SetMax(kOverallMaximum);
  SetStepCaption(texts::kStepFolder);
  cancelAllowed_ = false;
  Notebook.SetPageIndex(Installing);
  ui::Application().ProcessMessages();
  NextBut.SetEnabled(false);
  BackBut.SetEnabled(false);

  // Levels come top down, so each parent is there before its child. With D:\A present and D:\A\B
  // chosen, only D:\A\B is made. Levels already made stay when a later one fails.
  for (const std::string& level : FolderLevels(PathBox.Text())) {
    if (files::FolderExists(level)) continue;
    if (!files::CreateFolder(level)) {
      ShowError(std::string(texts::kFolderNotCreated));
      End();
      return;
    }
  }

  Prog1.SetPosition(kFolderStepWeight);
  Prog2.SetMax(kFilesWeight);
  SetStepCaption(texts::kStepFiles);
  for (const FileRow& row : kFileTable) {
    // False means the run must stop; a file the user chose to ignore returns true, and the loop
    // goes on to the next row.
    if (!InstallFile(row.sourceName, row.installedName, row.weight)) {
      ui::ShowMessage(std::string(texts::kAborted));
      End();
      return;
    }
  }

  Prog2.SetPosition(Prog2.maximum());
  SetStepCaption(texts::kStepConfiguring);
  Prog2.SetPosition(0);
  Prog2.SetMax(kConfiguringMaximum);
  if (CreateIcons.Checked()) IconStep();
  // Runs whether or not icons were asked for, and also after the icon step has failed.
  RegistrationStep();

  ShowCompletion();
  NextBut.SetCaption(std::string(texts::kDone));
  NextBut.SetEnabled(true);
  CancelBut.SetEnabled(false);
  // Done takes the keyboard, so Enter ends the installer (not the Complete page's launch button).
  NextBut.setFocus(Qt::OtherFocusReason);
}

// Copies one file in two stages: first a source that exists is settled on, then it is expanded
// until that succeeds or the user gives up. A folder chosen in the dialog serves this file only,
// since installerFolder_ stays as it was.
bool TForm1::InstallFile(std::string_view sourceName, std::string_view installedName, int weight) {
  std::string source = JoinPath(installerFolder_, sourceName);
  const std::string destination = JoinPath(PathBox.Text(), installedName);

  while (!files::FileExists(source)) {
    missingfile_.FileName.SetText(source.substr(source.rfind('\\') + 1));
    missingfile_.FileBox.SetMask(missingfile_.FileName.Text());
    switch (missingfile_.Ask()) {
      case TModalResult::Retry: source = JoinPath(missingfile_.DirBox.Directory(), missingfile_.FileName.Text()); break;
      case TModalResult::Ignore:
        skippedFiles_.emplace_back(installedName);
        Advance(weight);
        return true;
      case TModalResult::Abort: return false;
      // Closing the dialog without an answer gives None, so the loop tests the source again and
      // asks once more.
      default: break;
    }
  }

  for (;;) {
    lz::OFSTRUCT sourceInfo{};
    // The source is opened before the destination is created, so a source that cannot be opened
    // leaves an existing installed file untouched.
    LzHandle input(lz::LZOpenFileA(source, sourceInfo, lz::OF_READ));
    if (!input.Open()) {
      ShowError(OpenErrorMessage(source, false));
      return false;
    }
    lz::OFSTRUCT destinationInfo{};
    LzHandle output(lz::LZOpenFileA(destination, destinationInfo, lz::OF_CREATE));
    if (!output.Open()) {
      ShowError(OpenErrorMessage(destination, true));
      return false;
    }
    const long written = lz::LZCopy(input.Get(), output.Get());
    // Both files are closed before the destination is made runnable or the error box waits for an
    // answer; a retry then opens them afresh.
    input.Close();
    output.Close();

    if (ExpansionSucceeded(written)) {
      if (IsProgram(installedName)) files::MakeRunnable(destination);
      Advance(weight);
      return true;
    }
    switch (ui::MessageDlg(ExpansionErrorMessage(written, source, destination), TMsgDlgType::Error,
                           ui::mbAbort | ui::mbRetry | ui::mbIgnore, 0)) {
      // Here continue restarts the for loop, not the switch, and OF_CREATE empties the partly
      // written destination.
      case TModalResult::Retry: continue;
      case TModalResult::Ignore:
        skippedFiles_.emplace_back(installedName);  // whatever was written of it is not the file
        Advance(weight);
        return true;
      default: return false;
    }
  }
}

}  // namespace kuc::installer
