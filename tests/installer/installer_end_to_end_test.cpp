// A whole installation with the real parts: the medium that make medium leaves, the LZ library,
// "PROGMAN" over the desktop's application menu in XDG folders of the test's own, and the registry; the
// wizard driven with its defaults, offscreen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "installer/file_table.h"
#include "platform/dde/program_groups.h"
#include "platform/files/paths.h"
#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"
#include "tests/installer/installer_fixture.h"
#include "tests/installer/medium_files.h"
#include "tests/support/file_contents.h"
#include "tests/support/process.h"

namespace kuc::test {
namespace {

namespace fs = std::filesystem;
using installer::TForm1;

class EndToEnd : public InstallerFixture {
 protected:
  EndToEnd() { services_.Register("PROGMAN", std::make_shared<dde::ProgramGroupService>()); }
  // The installer as started from build/medium/.
  void StartFromTheMedium() { Start(files::ToWindowsPath(KUC_MEDIUM_DIR)); }
  fs::path Xdg(const std::string& variable) const { return menus_.Of(variable); }

  TestMenuFolders menus_{fs::path(prefix_.Path()) / "xdg"};
  std::map<std::string, fs::path> built_ = MediumBuildFiles(KUC_MEDIUM_FILES);
};

TEST_F(EndToEnd, InstallsTheBuildsFilesTheMenuGroupAndTheRegistryValues) {
  StartFromTheMedium();
  ToSummary();
  Install();
  ASSERT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].text;
  EXPECT_EQ(missing_->asked, 0);
  EXPECT_EQ(wizard_->Notebook.PageIndex(), TForm1::Complete);

  const fs::path folder = OnC("Program Files/Kavrin_UC");
  // Beside the default skin, the dark one and both skins' companions at twice the pixels.
  for (const char* skin : {"Default.kcs", "night.kcs", "default@2x.kcs", "night@2x.kcs"}) {
    EXPECT_TRUE(fs::is_regular_file(folder / skin)) << skin;
  }
  for (const installer::FileRow& row : installer::kFileTable) {
    const std::string name(row.installedName);
    ASSERT_TRUE(built_.count(std::string(row.sourceName))) << row.sourceName << " is not on the medium";
    ASSERT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_EQ(ReadText(folder / name), ReadText(built_.at(std::string(row.sourceName)))) << name;
    if (installer::IsProgram(name)) {
      EXPECT_NE(fs::status(folder / name).permissions() & fs::perms::owner_exec, fs::perms::none) << name;
    }
  }
  ASSERT_GE(steps_.size(), 4u);
  EXPECT_EQ(steps_[2].overall, 702);
  EXPECT_EQ(steps_[2].step, 652);
  EXPECT_EQ(wizard_->Prog1.value(), 802);
  EXPECT_EQ(wizard_->Prog2.value(), 100);

  registry::Registry registry;
  registry.SetRoot(registry::RootKey::LocalMachine);
  ASSERT_TRUE(registry.OpenKey(settings::kUninstallKey, false));
  EXPECT_EQ(*registry.ReadString("UninstallString"),
            "C:\\Program Files\\Kavrin_UC\\Remover.exe \"Kavrin Unit Converter v1.5\"");

  // The group's four entries, each a valid desktop entry.
  std::vector<fs::path> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Xdg("XDG_DATA_HOME"))) {
    if (entry.path().extension() == ".desktop") entries.push_back(entry.path());
  }
  ASSERT_EQ(entries.size(), 4u);
  for (const fs::path& entry : entries) {
    const ProcessResult valid = RunProcess("/usr/bin/desktop-file-validate", {entry.string()});
    EXPECT_EQ(valid.status, 0) << entry << "\n" << valid.out << valid.err;
  }
  const std::string groups = dde::ProgramGroupService().Request("", "Groups").value_or("");
  EXPECT_EQ(groups, "Kavrin Unit Converter v1.5\r\n");

  // The system's list of programs offers the product's removal with the uninstaller it split from it.
  const ProcessResult listed = RunProcess(KUC_TOOLS_DIR "/kuc-programs", {"list"});
  EXPECT_EQ(listed.out,
            "Kavrin Unit Converter 1.5\tC:\\Program Files\\Kavrin_UC\\Remover.exe \"Kavrin Unit Converter v1.5\"\n");
}

std::uintmax_t SizeOfFolder(const fs::path& folder) {
  std::uintmax_t total = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) total += entry.file_size();
  }
  return total;
}

TEST_F(EndToEnd, TheMediumAndTheInstalledProgramsAreReleaseSized) {
#ifndef KUC_RELEASE_SIZES
  GTEST_SKIP() << "the size bounds are those of an optimised build without sanitizers";
#endif
  // Without their debugging information the whole medium but the other skins fits in 2.7 MB (2.5 MB before
  // the exchange rates' update, the screen reader's documents and page changes, and the thousand units) and the three
  // installed programs in 4 MB (with it they were 54 MB and 61 MB). The dark skin and the companions at twice the
  // pixels, pictures all, add 1.1 MB.
  std::uintmax_t skins = 0;
  for (const char* name : {"night.kc_", "default@2x.kc_", "night@2x.kc_"}) {
    skins += fs::file_size(fs::path(KUC_MEDIUM_DIR) / name);
  }
  EXPECT_LE(SizeOfFolder(KUC_MEDIUM_DIR) - skins, 2'700'000u);
  EXPECT_LE(skins, 1'250'000u);
  StartFromTheMedium();
  ToSummary();
  Install();
  ASSERT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].text;
  const fs::path folder = OnC("Program Files/Kavrin_UC");
  std::uintmax_t programs = 0;
  for (const char* name : {"Kavrin_UC.exe", "Breva_reg.exe", "Remover.exe"}) programs += fs::file_size(folder / name);
  EXPECT_LE(programs, 4'000'000u);
  // The debugging information stays in the build tree, beside the release program its link names.
  for (const char* name : {"Kavrin_UC.ex_", "Breva_reg.ex_", "Remover.ex_", "install.exe"}) {
    const fs::path released = built_.at(name);
    EXPECT_TRUE(fs::is_regular_file(released.string() + ".debug")) << released;
    EXPECT_NE(ReadText(released).find(released.filename().string() + ".debug"), std::string::npos) << released;
  }
}

TEST_F(EndToEnd, AFolderNameWithTheShellsSignsReachesTheMenuAndTheUninstallCommandAsItIs) {
  const std::string folder = "C:\\Program Files\\$(touch pwned) `id` 100% 'q' & {x}";
  StartFromTheMedium();
  Next();
  wizard_->PathBox.SetText(folder);
  Next();
  ASSERT_EQ(wizard_->Notebook.PageIndex(), TForm1::Icons) << (boxes_.boxes.empty() ? "" : boxes_.boxes[0].text);
  wizard_->GroupName.SetText("Tools $(id) `x` 'y' 100%");
  Next();
  Install();
  ASSERT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].text;
  EXPECT_TRUE(fs::exists(OnC("Program Files/$(touch pwned) `id` 100% 'q' & {x}/Kavrin_UC.exe")));

  registry::Registry registry;
  registry.SetRoot(registry::RootKey::LocalMachine);
  ASSERT_TRUE(registry.OpenKey(settings::kUninstallKey, false));
  EXPECT_EQ(*registry.ReadString("UninstallString"), folder + "\\Remover.exe \"Tools $(id) `x` 'y' 100%\"");
  std::size_t entries = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Xdg("XDG_DATA_HOME"))) {
    if (entry.path().extension() != ".desktop") continue;
    ++entries;
    const ProcessResult valid = RunProcess("/usr/bin/desktop-file-validate", {entry.path().string()});
    EXPECT_EQ(valid.status, 0) << entry.path() << "\n" << valid.out << valid.err;
  }
  EXPECT_EQ(entries, 4u);
  EXPECT_FALSE(fs::exists("pwned"));
}

}  // namespace
}  // namespace kuc::test
