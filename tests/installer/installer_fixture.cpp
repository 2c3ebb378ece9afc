/*
 * Drives the installer wizard inside a private prefix, with scripted answers for missing files and
 * a Program Manager that records what it is sent. The constructor fills C:\Medium with one plain
 * file for each row of the file table and keeps the bytes in medium_ for later comparison. Start
 * must come first, as it builds the wizard; ToSummary then walks it to the last page before the
 * run, and Install presses Next there.
 */
#include "tests/installer/installer_fixture.h"

#include <QEvent>
#include <fstream>

#include "installer/file_table.h"
#include "platform/files/folder_listing.h"

namespace kuc::test {
namespace {

class StepWatcher : public QObject {
 public:
  StepWatcher(installer::TForm1& wizard, std::vector<StepSnapshot>& steps) : wizard_(wizard), steps_(steps) {
    wizard.Group2.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    const std::string caption = wizard_.Group2.title().toStdString();
    // Repaints under an unchanged caption add nothing, so the bars are kept as they stood when the
    // step was first shown.
    if (steps_.empty() || steps_.back().caption != caption) {
      steps_.push_back(
          {caption, wizard_.Prog1.value(), wizard_.Prog1.maximum(), wizard_.Prog2.value(), wizard_.Prog2.maximum()});
    }
    // The event is passed on, so the group box still paints itself.
    return false;
  }

 private:
  installer::TForm1& wizard_;
  std::vector<StepSnapshot>& steps_;
};

}  // namespace

std::optional<std::string> RecordingProgramManager::Request(const std::string&, const std::string& item) {
  if (item == "Groups") return groups;
  return std::nullopt;
}

bool RecordingProgramManager::Execute(const std::string&, const std::string& data) {
  executes.push_back(data);
  if (whileExecuting) whileExecuting();
  return takesExecutes;
}

ui::TModalResult ScriptedMissingFile::Ask() {
  ++asked;
  // A question no test expected is answered with Abort, which ends the run and keeps it from
  // asking forever.
  if (answers.empty()) return ui::TModalResult::Abort;
  auto answer = std::move(answers.front());
  answers.pop_front();
  return answer(*this);
}

InstallerFixture::InstallerFixture() {
  services_.Register("PROGMAN", progman_);
  shell::SetHelpFileHandler([](const std::string&) {});
  files::SetCurrentFolder("C:\\");
  WriteMedium();
}

InstallerFixture::~InstallerFixture() {
  // The watcher refers to the wizard and the wizard to the missing-file dialog, so they go in the
  // reverse of the order Start made them.
  stepWatcher_.reset();
  wizard_.reset();
  missing_.reset();
  shell::SetHelpFileHandler(nullptr);
}

std::filesystem::path InstallerFixture::OnC(const std::string& relative) const {
  return std::filesystem::path(prefix_.Path()) / "drive_c" / relative;
}

void InstallerFixture::WriteMediumFile(const std::string& name, const std::string& bytes) {
  prefix_.Write("drive_c/Medium/" + name, bytes);
  medium_[name] = bytes;
}

void InstallerFixture::WriteMedium() {
  int n = 0;
  for (const installer::FileRow& row : installer::kFileTable) {
    std::string bytes = "contents of " + std::string(row.installedName) + "\n";
    ++n;
    // n starts at 1, so the first file ends in 100 letters b and the second in 200 letters c;
    // differing contents expose a mix-up of files.
    bytes += std::string(static_cast<std::size_t>(100 * n), static_cast<char>('a' + n));
    WriteMediumFile(std::string(row.sourceName), bytes);
  }
}

void InstallerFixture::Start(const std::string& mediumFolder) {
  missing_ = std::make_unique<ScriptedMissingFile>(mediumFolder + "\\install.exe");
  wizard_ = std::make_unique<installer::TForm1>(*missing_, mediumFolder, services_);
  wizard_->Show();
  stepWatcher_ = std::make_unique<StepWatcher>(*wizard_, steps_);
}

void InstallerFixture::ToSummary() {
  Next();  // Intro
  Next();  // Folder: the check
  // A failed ASSERT returns from this function only; the calling test goes on.
  ASSERT_EQ(wizard_->Notebook.PageIndex(), installer::TForm1::Icons)
      << (boxes_.boxes.empty() ? "" : boxes_.boxes.back().text);
  Next();  // Icons
  ASSERT_EQ(wizard_->Notebook.PageIndex(), installer::TForm1::Step3);
}

void InstallerFixture::Install() { Next(); }

}  // namespace kuc::test
