// The removal script: its fixed text passes shellcheck, hostile folder names run nothing, and the
// uninstaller's file and folder go once the uninstaller has ended.
#include "uninstaller/removal_script.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "platform/files/paths.h"
#include "tests/platform/temporary_prefix.h"
#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/wait_for.h"
#include "uninstaller/own_path.h"

namespace kuc::uninstaller {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended and been reaped, as the uninstaller's is once it has gone.
std::string EndedProcessId() {
  const pid_t child = ::fork();
  // The child leaves with _exit, so it runs none of the test program's exit handlers and does not
  // write its buffered output a second time.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return std::to_string(child);
}

// The script lies in the parent folder, beside the installation it removes, since it has to
// outlive that folder. Each test makes an installation, runs the script with the id of a process
// and then looks at what is left.
class RemovalScript : public testing::Test {
 protected:
  void SetUp() override { std::ofstream(parent_ / "remove.sh") << kRemovalScript; }

  fs::path MakeInstallation(const std::string& folder) const {
    fs::create_directories(parent_ / folder);
    std::ofstream(parent_ / folder / "Remover.exe") << "x";
    return parent_ / folder;
  }
  // The script as the uninstaller starts it, in the parent folder; its exit status.
  int RunScript(const std::string& folder, const std::string& pid) const {
    // The names reach this outer shell as $1 to $3 and are expanded only inside quotes, so a
    // folder called "$(touch MARK)" cannot run here and only the script itself is tested. The "sh"
    // after the command text fills $0. The exec makes the returned status that of the script.
    const test::ProcessResult run = test::RunProcess(
        "/bin/sh",
        {"-c", "cd \"$1\" && exec /bin/sh remove.sh \"$2\" Remover.exe \"$3\"", "sh", parent_.string(), folder, pid});
    return run.status;
  }

  const test::TemporaryFolder temporary_{"kuc-removal"};
  // It is initialised from temporary_ and so must stay declared after it.
  const std::filesystem::path parent_ = temporary_.Path();
};

TEST_F(RemovalScript, PassesShellcheck) {
  const test::ProcessResult check =
      test::RunProcess("/usr/bin/shellcheck", {"-s", "sh", (parent_ / "remove.sh").string()});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
}

// The names try command substitution, command separators, quotes, a wildcard, a line break, and
// "-rf", which a command could take for options. A name that got to run would leave a file called
// MARK in the folder where the script then stands, so both places are looked at.
TEST_F(RemovalScript, RemovesTheUninstallerAndItsFolderWhateverTheFolderIsCalled) {
  for (const std::string folder :
       {"Kavrin_UC", "Kavrin Unit Converter", "it's \"quoted\"", "$(touch MARK)", "`touch MARK`", "a; touch MARK",
        "a && touch MARK", "*", "new\nline", "-rf", "{a,b} ~ # ^ @ ! % &"}) {
    const fs::path installed = MakeInstallation(folder);
    EXPECT_EQ(RunScript(folder, EndedProcessId()), 0) << folder;
    EXPECT_FALSE(fs::exists(installed)) << folder;
    EXPECT_FALSE(fs::exists(parent_ / "MARK")) << folder;
    EXPECT_FALSE(fs::exists(installed / "MARK")) << folder;
    EXPECT_FALSE(fs::exists(parent_ / "remove.sh")) << folder;  // it deletes itself
    // The script has just deleted itself, so the next name needs a new copy.
    std::ofstream(parent_ / "remove.sh") << kRemovalScript;
  }
}

// Files of the user's are no error: the uninstaller goes, the folder stays and the status is still
// 0.
TEST_F(RemovalScript, KeepsAFolderThatStillHoldsTheUsersFiles) {
  const fs::path installed = MakeInstallation("Kavrin_UC");
  std::ofstream(installed / "my notes.txt") << "mine";
  EXPECT_EQ(RunScript("Kavrin_UC", EndedProcessId()), 0);
  EXPECT_FALSE(fs::exists(installed / "Remover.exe"));
  EXPECT_TRUE(fs::exists(installed / "my notes.txt"));
}

TEST_F(RemovalScript, AFolderItCannotEnterEndsItWithoutDeletingAnything) {
  // This file lies in the parent folder on purpose: a script that went on after failing to enter
  // the folder would delete it.
  std::ofstream(parent_ / "Remover.exe") << "x";
  EXPECT_NE(RunScript("no such folder", EndedProcessId()), 0);
  EXPECT_TRUE(fs::exists(parent_ / "Remover.exe"));
  EXPECT_TRUE(fs::exists(parent_ / "remove.sh"));
}

TEST_F(RemovalScript, WaitsForTheUninstallerToEnd) {
  const fs::path installed = MakeInstallation("Kavrin_UC");
  const pid_t uninstaller = ::fork();
  if (uninstaller == 0) {
    ::usleep(600'000);
    ::_exit(0);
  }
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunScript("Kavrin_UC", std::to_string(uninstaller)), 0);  // a zombie counts as ended
  // The child lives for 600 ms but was started a little before the clock, so the bound leaves 100
  // ms for that.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  ::waitpid(uninstaller, nullptr, 0);
  EXPECT_FALSE(fs::exists(installed));
}

TEST(RemovalScriptName, IsEightCharactersOfItsAlphabet) {
  const std::regex form("[0-9a-z]{8}\\.sh");
  const std::string a = RandomScriptName();
  EXPECT_TRUE(std::regex_match(a, form)) << a;
  // With 36 characters in eight places there are about 2.8 million million names, so two equal
  // ones in a row mean that the name is not random.
  EXPECT_NE(a, RandomScriptName());
}

// The whole finish, from the uninstaller's own process (a child that ends at once, as Remover does).
void FinishInChild(const std::string& uninstallerPath) {
  // The removal has to wait for the process that started it, so that process must be a child which
  // really ends; the test program itself lives on. The exit status carries the result back, 0 for
  // Started only.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(StartFolderRemoval(uninstallerPath) == FolderRemoval::Started ? 0 : 1);
  int status = -1;
  ::waitpid(child, &status, 0);
  // WEXITSTATUS means something only for a child that exited by itself, hence the order of the two
  // tests.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The script runs on by itself after FinishInChild has returned, so its effects are polled for up
// to a limit.
bool GoneWithin(const fs::path& path, std::chrono::seconds limit) {
  return test::WaitFor([&] { return !fs::exists(path); }, limit);
}

// is_empty throws when the folder does not exist, so this is only for a folder that should stay.
bool EmptyWithin(const fs::path& folder, std::chrono::seconds limit) {
  return test::WaitFor([&] { return fs::is_empty(folder); }, limit);
}

TEST(FolderRemoval, TheFolderGoesOnceTheUninstallerHasEnded) {
  const test::TemporaryPrefix prefix;
  const fs::path folder = fs::path(prefix.Path()) / "drive_c/Program Files/Kavrin $(touch MARK)";
  prefix.Write("drive_c/Program Files/Kavrin $(touch MARK)/Remover.exe", "x");
  FinishInChild("C:\\Program Files\\Kavrin $(touch MARK)\\Remover.exe");
  EXPECT_TRUE(GoneWithin(folder, std::chrono::seconds(20)));
  EXPECT_TRUE(fs::exists(folder.parent_path()));
  // The script deletes itself last, a moment after the folder: then nothing at all is left, no MARK.
  EXPECT_TRUE(EmptyWithin(folder.parent_path(), std::chrono::seconds(20)));
}

// A drive's root is no folder of the product's and cannot go with the uninstaller. Here D: is a
// link in dosdevices, and its relative target is resolved from that folder.
TEST(FolderRemoval, AtADrivesRootOnlyTheUninstallerGoes) {
  const test::TemporaryPrefix prefix;
  prefix.Write("drive_d/Remover.exe", "x");
  prefix.Write("drive_d/other.txt", "x");
  fs::create_directories(fs::path(prefix.Path()) / "dosdevices");
  fs::create_directory_symlink("../drive_d", fs::path(prefix.Path()) / "dosdevices/d:");
  FinishInChild("D:\\Remover.exe");
  const fs::path root = fs::path(prefix.Path()) / "drive_d";
  EXPECT_TRUE(GoneWithin(root / "Remover.exe", std::chrono::seconds(20)));
  // Then the script goes too; the user's file stays.
  const auto entries = [&] {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(root), fs::directory_iterator()));
  };
  // The wait also ends at zero entries, so a script that deleted too much fails the exact count
  // below at once and not after 20 seconds.
  test::WaitFor([&] { return entries() <= 1; }, std::chrono::seconds(20));
  EXPECT_EQ(entries(), 1u);
  EXPECT_TRUE(fs::exists(root / "other.txt"));
}

// The letter ń has no place in Windows-1252, and a "?" put in its stead would spell the third
// folder, which is the user's. NamesFile must therefore refuse a Windows path that does not lead
// back to the very file it was made from, and also one that leads nowhere.
TEST(OwnPath, AFolderNameThatWindows1252LacksNamesNoOtherFolder) {
  const test::TemporaryPrefix prefix;
  prefix.Write("drive_c/Program Files/Kavrin_UC/Remover.exe", "x");
  prefix.Write("drive_c/Program Files/Kavrin\xc5\x84/Remover.exe", "x");  // "Kavrinń"
  prefix.Write("drive_c/Program Files/Kavrin?/Remover.exe", "the user's own");
  const std::string drive = prefix.Path() + "/drive_c/Program Files/";
  EXPECT_TRUE(NamesFile(files::ToWindowsPath(drive + "Kavrin_UC/Remover.exe"), drive + "Kavrin_UC/Remover.exe"));
  EXPECT_FALSE(
      NamesFile(files::ToWindowsPath(drive + "Kavrin\xc5\x84/Remover.exe"), drive + "Kavrin\xc5\x84/Remover.exe"));
  EXPECT_FALSE(NamesFile("C:\\Program Files\\Gone\\Remover.exe", drive + "Kavrin_UC/Remover.exe"));
}

// A folder that does not exist has no short form, so the call reports this instead of Started.
TEST(FolderRemoval, AFolderWithoutAShortFormIsReported) {
  const test::TemporaryPrefix prefix;
  EXPECT_EQ(StartFolderRemoval("C:\\No Such Folder\\Remover.exe"), FolderRemoval::NoShortPath);
}

}  // namespace
}  // namespace kuc::uninstaller
