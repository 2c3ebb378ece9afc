// The installation run: folders, files, missing sources, expansion errors, the program group and the
// registration, offscreen in a prefix of the test's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include "installer/file_table.h"
#include "installer/installer_texts.h"
#include "platform/files/case_fold.h"
#include "platform/registry/registry.h"
#include "product_settings/remote_addresses.h"
#include "product_settings/settings_key.h"
#include "tests/installer/installer_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/program_group_block.h"

namespace kuc::test {
namespace {

namespace fs = std::filesystem;
using installer::TForm1;
using ui::TModalResult;

// A key that does not open and a value that cannot be read both give nullopt, so a test that
// expects no value passes for either. Each call opens its own Registry object and so does not lean
// on a key left open by an earlier one.
std::optional<std::string> RegistryString(registry::RootKey root, std::string_view key, std::string_view name) {
  registry::Registry registry;
  registry.SetRoot(root);
  if (!registry.OpenKey(key, false)) return std::nullopt;
  auto value = registry.ReadString(name);
  if (!value) return std::nullopt;
  return *value;
}

class InstallationRun : public InstallerFixture {
 protected:
  fs::path Installed(const std::string& name) const { return OnC("Program Files/Kavrin_UC/" + name); }
  // Every installed file holds its source's bytes.
  void ExpectInstalled(const std::vector<std::string>& skipped = {}) const {
    for (const installer::FileRow& row : installer::kFileTable) {
      const std::string installed(row.installedName);
      // A skipped file must be absent, so this helper does not suit a test where an older copy
      // stays in the folder; such a test compares that file itself.
      if (std::find(skipped.begin(), skipped.end(), installed) != skipped.end()) {
        EXPECT_FALSE(fs::exists(Installed(installed))) << installed;
      } else {
        // The path uses the installed name and medium_ the source name. The bytes can be compared
        // directly because the medium's test files carry no compression signature, and the LZ
        // library copies such files unchanged.
        EXPECT_EQ(ReadText(Installed(installed)), medium_.at(std::string(row.sourceName))) << installed;
      }
    }
  }
  std::optional<std::string> UninstallString() const {
    return RegistryString(registry::RootKey::LocalMachine, settings::kUninstallKey, "UninstallString");
  }
};

TEST_F(InstallationRun, InstallsEveryFileCreatesTheGroupAndRegisters) {
  Start();
  ToSummary();
  Install();
  // The text after << is evaluated only when the assertion fails, so boxes[0] is not read from an
  // empty list.
  ASSERT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].text;
  ExpectInstalled();
  for (const char* program : {"Kavrin_UC.exe", "Breva_reg.exe", "Remover.exe"}) {
    EXPECT_EQ(fs::status(Installed(program)).permissions() & fs::perms::owner_exec, fs::perms::owner_exec) << program;
  }
  EXPECT_EQ(fs::status(Installed("Default.kcs")).permissions() & fs::perms::owner_exec, fs::perms::none);

  // The steps as the bars stood when each caption was shown.
  ASSERT_GE(steps_.size(), 4u);
  // Each entry holds the bars at the first paint under a new caption, which is the state the
  // previous step left behind. Entry 1 therefore shows 50, the folder step's share, before a file
  // has been counted.
  EXPECT_EQ(steps_[0].caption, "Creating Destination Folder");
  EXPECT_EQ(steps_[1].caption, "Installing Files");
  EXPECT_EQ(steps_[1].overall, 50);
  EXPECT_EQ(steps_[1].overallMax, 802);
  EXPECT_EQ(steps_[2].caption, "Configuring Application");
  // 50 for the folder plus 652 for the files. The step bar still stands full at 652 of 652 here,
  // because it is set to its new range of 100 only after this caption has been painted.
  EXPECT_EQ(steps_[2].overall, 702);
  EXPECT_EQ(steps_[2].step, 652);
  EXPECT_EQ(steps_[2].stepMax, 652);
  EXPECT_EQ(steps_[3].caption, "Creating Icons");
  EXPECT_EQ(wizard_->Prog1.value(), 802);
  EXPECT_EQ(wizard_->Prog1.maximum(), 802);
  EXPECT_EQ(wizard_->Prog2.value(), 100);
  EXPECT_EQ(wizard_->Prog2.maximum(), 100);

  ASSERT_EQ(progman_->executes.size(), 1u);
  // One Execute carries the whole block. The NUL is built with a count because a string made from
  // the literal "\0" would be empty.
  EXPECT_EQ(progman_->executes[0], kInstallerBlock + std::string(1, '\0'));

  const settings::RemoteAddresses maker = settings::MakerAddresses();
  const auto setting = [](std::string_view name) {
    return RegistryString(registry::RootKey::CurrentUser, settings::kSettingsKey, name);
  };
  EXPECT_EQ(setting("EMail"), maker.EMail);
  EXPECT_EQ(setting("WebSiteURL"), maker.WebSiteURL);
  EXPECT_EQ(setting("Download1"), maker.Download1);
  EXPECT_EQ(setting("Download2"), maker.Download2);
  EXPECT_EQ(setting("Download3"), maker.Download3);
  EXPECT_EQ(RegistryString(registry::RootKey::LocalMachine, settings::kUninstallKey, "DisplayName"),
            "Kavrin Unit Converter 1.5");
  // The group's name follows the program as a quoted argument; without icons the command ends at
  // Remover.exe.
  EXPECT_EQ(UninstallString(), "C:\\Program Files\\Kavrin_UC\\Remover.exe \"Kavrin Unit Converter v1.5\"");

  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Complete);
  EXPECT_EQ(wizard_->NextBut.text().toStdString(), "Done");
  EXPECT_FALSE(wizard_->CancelBut.isEnabled());
  EXPECT_TRUE(wizard_->BackBut.isVisible());
  EXPECT_FALSE(wizard_->BackBut.isEnabled());
  // Leaving is allowed again once the run is over, even though the Cancel button itself stays
  // disabled.
  EXPECT_TRUE(wizard_->CancelAllowed());

  wizard_->Button1.click();
  wizard_->Button2.click();
  ASSERT_EQ(shell_.starts.size(), 2u);
  EXPECT_EQ(shell_.starts[0].kind, shell::ShellStart::Kind::Program);
  // The program is started by its path on the host, so it is compared with a path inside the
  // prefix. The help file is handed over under its Windows name, which is compared without regard
  // to case.
  EXPECT_EQ(fs::path(shell_.starts[0].file), Installed("Kavrin_UC.exe"));
  EXPECT_EQ(fs::path(shell_.starts[0].workingFolder), OnC("Program Files/Kavrin_UC"));
  EXPECT_EQ(shell_.starts[1].kind, shell::ShellStart::Kind::HelpFile);
  EXPECT_TRUE(files::EqualsIgnoringCase(shell_.starts[1].file, "C:\\Program Files\\Kavrin_UC\\Kavrin_UC.hlp"));
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Complete);

  Next();
  EXPECT_TRUE(wizard_->Ended());
}

// Only C:\A exists beforehand. The levels are C:\A, C:\A\B and C:\A\B\C, so the run has to accept
// the first as it stands and make B before C. The licence file shows that the deepest folder is
// the one installed into.
TEST_F(InstallationRun, CreatesTheMissingLevelsTopDown) {
  fs::create_directories(OnC("A"));
  Start();
  Next();
  wizard_->PathBox.SetText("C:\\A\\B\\C");
  Next();
  Next();
  Install();
  EXPECT_TRUE(fs::is_directory(OnC("A/B/C")));
  EXPECT_EQ(ReadText(OnC("A/B/C/License.txt")), medium_.at("License.txt"));
}

TEST_F(InstallationRun, WithoutIconsSendsNoCommandsAndRegistersTheUninstallerAlone) {
  Start();
  Next();
  Next();
  wizard_->CreateIcons.SetChecked(false);
  Next();
  Install();
  EXPECT_TRUE(progman_->executes.empty());
  // The connection to Program Manager is still up, so the empty list of commands comes from the
  // cleared check box and not from a lost link.
  EXPECT_TRUE(wizard_->DdeClient.Connected());
  EXPECT_EQ(UninstallString(), "C:\\Program Files\\Kavrin_UC\\Remover.exe");
}

TEST_F(InstallationRun, WhenProgramManagerCannotTakeTheCommandsSaysSoAndStillRegisters) {
  progman_->takesExecutes = false;
  int overallWhileExecuting = -1;
  progman_->whileExecuting = [&] { overallWhileExecuting = wizard_->Prog1.value(); };
  Start();
  ToSummary();
  // Both hooks write the same variable, and the box comes after the refused commands. The 702
  // checked below is thus the overall bar while the box was up: the last 100 are added only once
  // the user has answered.
  boxes_.whileShown = [&](const ui::MessageBoxRecord&) { overallWhileExecuting = wizard_->Prog1.value(); };
  Install();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text, std::string(installer::texts::kIconsNotCreated));
  EXPECT_EQ(overallWhileExecuting, 702);
  EXPECT_EQ(wizard_->Prog1.value(), 802);
  // A refused program group does not cost the user the uninstall entry, which is still needed to
  // remove the files.
  EXPECT_TRUE(UninstallString());
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Complete);
  EXPECT_EQ(wizard_->CompleteText1.Caption(),
            "Congratulations!  You have successfully installed Kavrin Unit Converter v1.5 to your hard drive.  The "
            "icons for the program could not be added to the Start Menu.");
}

TEST_F(InstallationRun, ALocatedMissingFileIsExpandedFromThereAndTheNextLookedForThere) {
  for (const char* name : {"Breva_reg.ex_", "Default.kc_"}) {
    prefix_.Write("drive_c/Elsewhere/" + std::string(name), medium_.at(name));
    fs::remove(OnC("Medium/" + std::string(name)));
  }
  // A file the dialog must not list: the file box shows just the name being looked for.
  prefix_.Write("drive_c/Elsewhere/other.txt", "x");
  Start();
  missing_->answers.push_back([&](ScriptedMissingFile& dialog) {
    EXPECT_EQ(dialog.FileName.Text(), "Breva_reg.ex_");
    EXPECT_EQ(dialog.DirBox.Directory(), "C:\\Medium");
    // Retry is offered only while the chosen folder holds the file, so OK is disabled in the
    // medium's folder and enabled after the move to C:\Elsewhere.
    EXPECT_FALSE(dialog.OKBut.isEnabled());
    dialog.DirBox.SetDirectory("C:\\Elsewhere");
    EXPECT_TRUE(dialog.OKBut.isEnabled());
    EXPECT_EQ(dialog.FileBox.Files(), std::vector<std::string>{"Breva_reg.ex_"});
    return TModalResult::Retry;
  });
  // The second dialog opens in the folder chosen in the first, so this answer has no need to set a
  // directory.
  missing_->answers.push_back([&](ScriptedMissingFile& dialog) {
    EXPECT_EQ(dialog.FileName.Text(), "Default.kc_");
    EXPECT_EQ(dialog.DirBox.Directory(), "C:\\Elsewhere");
    EXPECT_EQ(dialog.FileBox.Files(), std::vector<std::string>{"Default.kc_"});
    return TModalResult::Retry;
  });
  ToSummary();
  Install();
  // Two questions for two moved files: the files left on the medium are found without asking,
  // although another folder has been chosen.
  EXPECT_EQ(missing_->asked, 2);
  ASSERT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].text;
  // Removing the files from the medium left their bytes in medium_, so the comparison still covers
  // them.
  ExpectInstalled();
}

TEST_F(InstallationRun, IgnoreSkipsTheFileAndTheBarsStillAdvance) {
  fs::remove(OnC("Medium/Register.tx_"));
  Start();
  missing_->answers.push_back([](ScriptedMissingFile&) { return TModalResult::None; });  // closed: asked again
  missing_->answers.push_back([](ScriptedMissingFile&) { return TModalResult::Ignore; });
  ToSummary();
  Install();
  EXPECT_EQ(missing_->asked, 2);
  ExpectInstalled({"Register.txt"});
  ASSERT_GE(steps_.size(), 3u);
  // The skipped file's weight is counted as well: 50 + 652 = 702, the same as in a complete run.
  // Without it the overall bar would end below 802.
  EXPECT_EQ(steps_[2].overall, 702);
  EXPECT_EQ(progman_->executes.size(), 1u);
  EXPECT_TRUE(UninstallString());
  // The Complete page does not call it a success: it names the file that was not installed.
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Complete);
  EXPECT_EQ(wizard_->CompleteText1.Caption(),
            "Kavrin Unit Converter v1.5 was installed to your hard drive, but the file Register.txt was not "
            "installed.  Run the installation again to install it.  Icons for the program should be found on the "
            "Start Menu.");
  EXPECT_FALSE(wizard_->CompleteText2.isVisibleTo(wizard_.get()));
}

// Abort stops the run before the program group and the registration, and nothing is rolled back:
// License.txt, installed before the missing file was reached, stays in the folder.
TEST_F(InstallationRun, AbortInTheDialogEndsTheInstallationAndKeepsWhatIsInstalled) {
  fs::remove(OnC("Medium/Breva_reg.ex_"));
  Start();
  missing_->answers.push_back([](ScriptedMissingFile&) { return TModalResult::Abort; });
  ToSummary();
  Install();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text, "Installation has been aborted.");
  EXPECT_TRUE(wizard_->Ended());
  EXPECT_EQ(ReadText(Installed("License.txt")), medium_.at("License.txt"));
  EXPECT_FALSE(fs::exists(Installed("Breva_reg.exe")));
  EXPECT_TRUE(progman_->executes.empty());
  EXPECT_FALSE(UninstallString());
}

TEST_F(InstallationRun, AFolderThatCannotBeMadeEndsTheInstaller) {
  // A plain file in the place of a parent folder makes creating C:\Blocked\Kavrin fail. There is
  // no retry: one message, and the wizard has ended.
  prefix_.Write("drive_c/Blocked", "a plain file where a folder must be");
  Start();
  Next();
  wizard_->PathBox.SetText("C:\\Blocked\\Kavrin");
  Next();
  Next();
  Install();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text, "There was an error creating the program folder.  Installation cannot continue.");
  EXPECT_TRUE(wizard_->Ended());
}

TEST_F(InstallationRun, ADestinationThatCannotBeWrittenIsReported) {
  // A folder in the place of the help file: it can neither be opened nor replaced by the expanded file.
  fs::create_directories(Installed("Kavrin_UC.hlp"));
  Start();
  // Answers are used in the order the boxes appear. Making the help file's folder also made the
  // program folder, so the first box is the existing-folder question, asked during ToSummary; the
  // answers must be set before that call, and the error is boxes[1].
  boxes_.answers = {TModalResult::Yes, TModalResult::Abort};  // install into the existing folder
  ToSummary();
  Install();
  ASSERT_GE(boxes_.boxes.size(), 3u);
  const std::string& first = boxes_.boxes[1].text;
  // Either text is accepted, because the failure may show when the destination is opened or when
  // the expanded file is put in its place. Both must name the full destination path.
  const bool named =
      first ==
          "There was an error opening the file C:\\Program Files\\Kavrin_UC\\Kavrin_UC.hlp for "
          "output.  Installation is unable to continue." ||
      first.starts_with("There is a problem writing the file C:\\Program Files\\Kavrin_UC\\Kavrin_UC.hlp.");
  EXPECT_TRUE(named) << first;
  EXPECT_EQ(boxes_.boxes.back().text, "Installation has been aborted.");
  EXPECT_TRUE(fs::is_directory(Installed("Kavrin_UC.hlp")));
}

TEST_F(InstallationRun, RetryAfterAnExpansionErrorExpandsTheFileAgain) {
  // A compressed file cut short after its signature: the library cannot expand it.
  const std::string damaged = std::string("SZDD\x88\xf0\x27\x33", 8);
  WriteMediumFile("Default.kc_", damaged);
  Start();
  ToSummary();
  boxes_.answers = {TModalResult::Retry};
  // The file is mended while the box is up, before Retry takes effect. WriteMediumFile also
  // updates medium_, so ExpectInstalled compares with the mended bytes.
  boxes_.whileShown = [&](const ui::MessageBoxRecord&) { WriteMediumFile("Default.kc_", "a mended skin file"); };
  Install();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text,
            "The file C:\\Medium\\Default.kc_ is invalid.  Please contact Brevane New Media for assistance.");
  EXPECT_EQ(boxes_.boxes[0].buttons, ui::mbAbort | ui::mbRetry | ui::mbIgnore);
  ExpectInstalled();
}

TEST_F(InstallationRun, IgnoreAfterAnExpansionErrorKeepsTheOldInstalledFile) {
  prefix_.Write("drive_c/Program Files/Kavrin_UC/Default.kcs", "the skin installed before");
  WriteMediumFile("Default.kc_", std::string("SZDD\x88\xf0\x27\x33", 8));
  Start();
  boxes_.answers = {TModalResult::Yes, TModalResult::Ignore};
  ToSummary();
  Install();
  ASSERT_EQ(boxes_.boxes.size(), 2u);
  // A failed expansion must leave the destination untouched; opening the old file for writing
  // first would have emptied it.
  EXPECT_EQ(ReadText(Installed("Default.kcs")), "the skin installed before");
  EXPECT_TRUE(UninstallString());
  // The file is reported as not installed even though an older copy is in the folder, since the
  // user does not have this version's.
  EXPECT_NE(wizard_->CompleteText1.Caption().find("but the file Default.kcs was not installed."), std::string::npos)
      << wizard_->CompleteText1.Caption();
}

TEST_F(InstallationRun, AFullDiskIsAWritingProblem) {
  // The converter's file is larger than the file-size limit: its expansion fails part-way.
  WriteMediumFile("Kavrin_UC.ex_", std::string(200000, 'k'));
  Start();
  ToSummary();
  boxes_.answers = {TModalResult::Abort};
  {
    // The limit lasts for this block alone. The 200000-byte source was written before it, and the
    // other test files are far smaller than 100000 bytes, so the converter's file is the one that
    // fails.
    const FileSizeLimit limit(100000);
    Install();
  }
  ASSERT_EQ(boxes_.boxes.size(), 2u);
  EXPECT_EQ(boxes_.boxes[0].text,
            "There is a problem writing the file C:\\Program Files\\Kavrin_UC\\Kavrin_UC.exe.  Please ensure the "
            "destination drive has sufficient free space and is free from errors.  (Try running ScanDisk)");
  EXPECT_EQ(boxes_.boxes[1].text, "Installation has been aborted.");
  EXPECT_FALSE(fs::exists(Installed("Kavrin_UC.exe")));
  // No half-written file is left beside it either.
  for (const fs::directory_entry& entry : fs::directory_iterator(OnC("Program Files/Kavrin_UC"))) {
    // The prefix match also catches a temporary file named after the target with something added.
    EXPECT_FALSE(entry.path().filename().string().starts_with("Kavrin_UC.exe")) << entry.path();
  }
}

TEST_F(InstallationRun, UpdatesAnExistingInstallationInPlaceWithoutCaseTwins) {
  // The converter and the uninstaller name these files in small letters.
  for (const char* name : {"datafile.kcd", "default.kcs", "license.txt", "kavrin_uc.hlp"}) {
    prefix_.Write("drive_c/Program Files/Kavrin_UC/" + std::string(name), "old");
  }
  Start();
  Next();
  boxes_.answers = {TModalResult::Yes};
  Next();
  ASSERT_EQ(wizard_->Notebook.PageIndex(), TForm1::Icons);
  Next();
  Install();
  ASSERT_EQ(boxes_.boxes.size(), 1u);  // the existing-folder question
  std::map<std::string, int> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(OnC("Program Files/Kavrin_UC"))) {
    // Names are counted by their folded form: License.txt beside license.txt would give one key
    // with a count of 2, which the size check alone would miss.
    ++names[files::FoldCase(entry.path().filename().string())];
  }
  EXPECT_EQ(names.size(), installer::kFileTable.size());  // with the maker's key, when the build ships one
  for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
  // The host path is spelled in small letters, so this also shows that the existing file was
  // rewritten under its old name.
  EXPECT_EQ(ReadText(Installed("datafile.kcd")), medium_.at("Datafile.kc_"));
  EXPECT_EQ(ReadText(Installed("license.txt")), medium_.at("License.txt"));
}

TEST_F(InstallationRun, CancelWhileTheRunStartsDoesNotStopIt) {
  Start();
  ToSummary();
  // The hook runs inside Install, at the point where the commands are sent, which lets the test
  // act in the middle of the run.
  progman_->whileExecuting = [&] {
    EXPECT_FALSE(wizard_->CancelAllowed());
    wizard_->Button3Click();  // a Cancel that reaches the window during the run only sets the flag
  };
  Install();
  EXPECT_FALSE(wizard_->Ended());
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Complete);
}

}  // namespace
}  // namespace kuc::test
