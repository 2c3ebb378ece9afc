// The product installed from the real medium and removed again by its uninstaller, on a machine of the
// test's own (prefix, hives, the desktop's menu folders): what the installer put there goes, what the
// user added stays, and after Finish the uninstaller and its folder go once it has ended.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/dde/program_groups.h"
#include "platform/files/paths.h"
#include "platform/registry/registry.h"
#include "platform/ui/timer.h"
#include "product_settings/settings_key.h"
#include "tests/installer/installer_fixture.h"
#include "tests/support/process.h"
#include "tests/support/wait_for.h"
#include "uninstaller/removal_phases.h"
#include "uninstaller/removal_script.h"
#include "uninstaller/remover_window.h"

namespace kuc::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRemover = "C:\\Program Files\\Kavrin_UC\\Remover.exe";

class InstallThenUninstall : public InstallerFixture {
 protected:
  // The installer and the uninstaller reach the same service over the same menu folders.
  InstallThenUninstall() { services_.Register("PROGMAN", std::make_shared<dde::ProgramGroupService>()); }

  void InstallFromTheMedium() {
    Start(files::ToWindowsPath(KUC_MEDIUM_DIR));
    ToSummary();
    Install();
    ASSERT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].text;
    ASSERT_TRUE(fs::exists(Folder() / "Remover.exe"));
    ASSERT_FALSE(MenuFiles().empty());
  }
  fs::path Folder() const { return OnC("Program Files/Kavrin_UC"); }
  std::vector<fs::path> MenuFiles() const {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(menus_.Root())) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
  }
  // What the desktop's own menu parser (python3-xdg) finds, with a root menu of the test's own.
  std::string MenusTheDesktopShows() const {
    const fs::path configDirs = fs::path(prefix_.Path()) / "xdg-config-dirs";
    fs::create_directories(configDirs / "menus");
    std::ofstream(configDirs / "menus/applications.menu")
        << "<Menu><Name>Applications</Name><DefaultAppDirs/><DefaultDirectoryDirs/><DefaultMergeDirs/></Menu>\n";
    const ProcessResult parsed = RunProcess(
        "/usr/bin/python3",
        {"-c",
         "import xdg.Menu\n"
         "for sub in xdg.Menu.parse().getEntries():\n"
         "    if isinstance(sub, xdg.Menu.Menu):\n"
         "        print('menu', sub.getName(), len(list(sub.getEntries())))\n"},
        {}, {{"XDG_CONFIG_DIRS", configDirs.string()}, {"XDG_DATA_DIRS", prefix_.Path() + "/no-system-data"}});
    EXPECT_EQ(parsed.status, 0) << parsed.err;
    return parsed.out;
  }
  static bool KeyExists(registry::RootKey root, std::string_view key) {
    registry::Registry registry;
    registry.SetRoot(root);
    return registry.KeyExists(key);
  }
  // The uninstaller's window, its first tick, and its state at the end of the phases.
  std::optional<uninstaller::RemovalEnd> RunTheUninstaller() {
    ui::ManualClock clock;
    uninstaller::TForm1 remover(kRemover, {"Kavrin Unit Converter v1.5"});
    remover.Show();
    clock.Advance(1000);
    return remover.End();
  }
  // Finish, from a process that ends at once as the uninstaller does.
  static void FinishInAnEndingProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
      ::_exit(uninstaller::StartFolderRemoval(kRemover) == uninstaller::FolderRemoval::Started ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  static bool GoneWithin(const fs::path& path, std::chrono::seconds limit) {
    return WaitFor([&] { return !fs::exists(path); }, limit);
  }

  TestMenuFolders menus_{fs::path(prefix_.Path()) / "xdg"};
};

TEST_F(InstallThenUninstall, RemovesEverythingTheInstallerMadeAndKeepsTheUsersFile) {
  ASSERT_NO_FATAL_FAILURE(InstallFromTheMedium());
  EXPECT_NE(MenusTheDesktopShows().find("menu Kavrin Unit Converter v1.5 4\n"), std::string::npos);
  std::ofstream(Folder() / "my notes.txt") << "mine";

  // The system directory's "PROGMAN" is the same service over the same folders.
  EXPECT_EQ(RunTheUninstaller(), uninstaller::RemovalEnd::Complete);
  EXPECT_FALSE(KeyExists(registry::RootKey::CurrentUser, settings::kSettingsKey));
  EXPECT_FALSE(KeyExists(registry::RootKey::LocalMachine, settings::kUninstallKey));
  EXPECT_EQ(MenuFiles(), std::vector<fs::path>{});
  EXPECT_EQ(MenusTheDesktopShows(), "");
  for (const char* name : {"Kavrin_UC.exe", "Kavrin_UC.hlp", "Datafile.kcd", "Default.kcs", "License.txt",
                           "Register.txt", "Breva_reg.exe"}) {
    EXPECT_FALSE(fs::exists(Folder() / name)) << name;
  }
  EXPECT_TRUE(fs::exists(Folder() / "Remover.exe"));

  ASSERT_NO_FATAL_FAILURE(FinishInAnEndingProcess());
  EXPECT_TRUE(GoneWithin(Folder() / "Remover.exe", std::chrono::seconds(20)));
  EXPECT_TRUE(fs::exists(Folder() / "my notes.txt"));  // and so the folder that holds it
}

TEST_F(InstallThenUninstall, AfterFinishTheFolderGoesToo) {
  ASSERT_NO_FATAL_FAILURE(InstallFromTheMedium());
  EXPECT_EQ(RunTheUninstaller(), uninstaller::RemovalEnd::Complete);
  ASSERT_NO_FATAL_FAILURE(FinishInAnEndingProcess());
  EXPECT_TRUE(GoneWithin(Folder(), std::chrono::seconds(20)));
  EXPECT_TRUE(fs::exists(OnC("Program Files")));
}

}  // namespace
}  // namespace kuc::test
