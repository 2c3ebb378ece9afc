// Which data file is in use: the user's own copy in $XDG_DATA_HOME/kavrin-uc/ when there is one, else the
// program folder's; which one an update writes; and the same choice in kuc, run as a program.
#include "converter/data/data_file_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "converter/data/data_file.h"
#include "converter/data/data_file_reader.h"
#include "platform/files/paths.h"
#include "tests/support/data_file_builder.h"
#include "tests/support/file_contents.h"
#include "tests/support/process.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temporary_folder.h"

namespace kuc::data {
namespace {

namespace fs = std::filesystem;
using test::DataFileBytes;
using test::ScopedVariable;
using test::Unit;
using test::WriteBytes;

constexpr uid_t kNobody = 65534;

// A program folder with its data file (one category, "Shipped") and a data folder of the user's, which
// holds nothing at first; the test's own prefix, so that the drives map into it.
class DataFilePlace : public ::testing::Test {
 protected:
  DataFilePlace() {
    fs::permissions(root_.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directories(program_);
    fs::create_directories(dataHome_);
    WriteBytes(program_ / "datafile.kcd", DataFileBytes({{"Shipped", {Unit("metre(s)")}}}));
  }

  void WriteUserCopy() { WriteBytes(userFile_, DataFileBytes({{"Mine", {Unit("foot|feet", 0.3048)}}})); }
  std::string ProgramWindowsFolder() const { return files::ToWindowsPath(program_.string()); }

  // Runs what as a user who may not write into the program folder, and gives what it returned: as root
  // (who may write anywhere) in a child process of the user nobody, who owns the data folder then;
  // otherwise with the program folder made read-only for the call.
  std::string AsUserWhoCannotWriteTheProgramFolder(const std::function<std::string()>& what) {
    if (::geteuid() != 0) {
      fs::permissions(program_, fs::perms::owner_read | fs::perms::owner_exec);
      std::string result = what();
      fs::permissions(program_, fs::perms::owner_all);
      return result;
    }
    EXPECT_EQ(::chown(dataHome_.c_str(), kNobody, kNobody), 0);
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[0]);
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
      const std::string result = what();
      const bool written = ::write(pipe[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
      ::_exit(written ? 0 : 4);
    }
    ::close(pipe[1]);
    std::string result;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) result.append(buffer, got);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return result;
  }

  const test::TemporaryFolder root_{"kuc-data-place"};
  const fs::path program_ = root_ / "program";
  const fs::path dataHome_ = root_ / "data";
  const fs::path userFile_ = dataHome_ / "kavrin-uc" / "datafile.kcd";
  const ScopedVariable prefix_{"KUC_PREFIX", (root_ / "prefix").string()};
  const ScopedVariable dataHomeVariable_{"XDG_DATA_HOME", dataHome_.string()};
};

TEST_F(DataFilePlace, TheUserFolderFollowsTheBaseDirectoryRules) {
  EXPECT_EQ(UserDataFile(), userFile_.string());
  EXPECT_EQ(UserSkinsFolder(), (dataHome_ / "kavrin-uc" / "skins").string());
  const ScopedVariable home("HOME", "/home/ann");
  for (const std::optional<std::string>& dataHome :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("relative/data")}) {
    const ScopedVariable variable("XDG_DATA_HOME", dataHome);
    EXPECT_EQ(UserDataFile(), "/home/ann/.local/share/kavrin-uc/datafile.kcd") << dataHome.value_or("(unset)");
  }
  const ScopedVariable trailing("XDG_DATA_HOME", "/srv/ann/data/");
  EXPECT_EQ(UserDataFolder(), "/srv/ann/data/kavrin-uc");
}

// The rule's table: no user copy, a user copy, and one that cannot be read; in each case the file read,
// the file an update writes, and what the converter's reader finds there.
TEST_F(DataFilePlace, TheUsersCopyIsReadWhenThereIsOneAndNeverPassedOverSilently) {
  const std::string shipped = (program_ / "datafile.kcd").string();

  EXPECT_EQ(DataFileInUse(program_.string()), shipped);
  EXPECT_EQ(DataFileToWrite(program_.string()), shipped);
  EXPECT_EQ(DataFilePath(ProgramWindowsFolder()), files::AppendFileName(ProgramWindowsFolder(), "datafile.kcd"));
  EXPECT_EQ(ReadCategories(DataFilePath(ProgramWindowsFolder())).names, std::vector<std::string>{"Shipped"});
  EXPECT_FALSE(fs::exists(userFile_.parent_path())) << "nothing is made for a read";

  WriteUserCopy();
  EXPECT_EQ(DataFileInUse(program_.string()), userFile_.string());
  EXPECT_EQ(DataFileToWrite(program_.string()), userFile_.string()) << "the copy in use is the one updated";
  EXPECT_EQ(DataFilePath(ProgramWindowsFolder()), files::ToWindowsPath(userFile_.string()));
  EXPECT_EQ(DataFileWritePath(ProgramWindowsFolder()), files::ToWindowsPath(userFile_.string()));
  EXPECT_EQ(ReadCategories(DataFilePath(ProgramWindowsFolder())).names, std::vector<std::string>{"Mine"});

  // A folder in the copy's place (any user, root too, fails to read it), and a file without read
  // permission (for a user other than root).
  fs::remove(userFile_);
  fs::create_directory(userFile_);
  const std::vector<std::function<void()>> unreadable = {[] {},
                                                         [&] {
                                                           fs::remove(userFile_);
                                                           WriteUserCopy();
                                                           fs::permissions(userFile_, fs::perms::none);
                                                         }};
  for (std::size_t i = 0; i < unreadable.size(); ++i) {
    unreadable[i]();
    if (i == 1 && ::geteuid() == 0) continue;  // root reads any file
    EXPECT_EQ(DataFileInUse(program_.string()), userFile_.string());
    const CategoryNames read = ReadCategories(DataFilePath(ProgramWindowsFolder()));
    EXPECT_TRUE(read.names.empty()) << "case " << i;
    ASSERT_TRUE(read.error) << "case " << i;
    EXPECT_NE(read.error->message.find(files::ToWindowsPath(userFile_.string())), std::string::npos)
        << read.error->message;
  }
}

// A program folder the user cannot write into (a system-wide installation): the shipped file is read
// until an update writes the user's copy, whose folder is made for it when it writes, for the user alone.
TEST_F(DataFilePlace, AnUpdateWritesTheUsersCopyWhenTheProgramFolderIsNotTheirs) {
  const std::string chosen = AsUserWhoCannotWriteTheProgramFolder([&] {
    const std::string place = DataFileInUse(program_.string()) + "|" + DataFileToWrite(program_.string());
    const bool madeForAChoice = fs::exists(userFile_.parent_path());
    MakeFolderForUserCopy((program_ / "datafile.kcd").string());
    const bool madeForTheProgramFolder = fs::exists(userFile_.parent_path());
    MakeFolderForUserCopy(userFile_.string());
    return place + (madeForAChoice ? "|made at the choice" : "") +
           (madeForTheProgramFolder ? "|made for the program folder's file" : "");
  });
  EXPECT_EQ(chosen, (program_ / "datafile.kcd").string() + "|" + userFile_.string());
  ASSERT_TRUE(fs::is_directory(userFile_.parent_path()));
  EXPECT_EQ(fs::status(userFile_.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(userFile_)) << "the folder is made, the file is left to the update";
}

TEST_F(DataFilePlace, TheSkinDialogStartsInTheUsersSkinsFolder) {
  const fs::path skins = dataHome_ / "kavrin-uc" / "skins";
  EXPECT_EQ(UserSkinsFolderToOpen(program_.string()), std::nullopt) << "a program folder of the user's own";
  EXPECT_FALSE(fs::exists(skins));
  EXPECT_EQ(
      AsUserWhoCannotWriteTheProgramFolder([&] { return UserSkinsFolderToOpen(program_.string()).value_or("-"); }),
      skins.string());
  EXPECT_TRUE(fs::is_directory(skins)) << "made for the user to put skins in";
  EXPECT_EQ(UserSkinsFolderToOpen(program_.string()), skins.string()) << "once there, always";
}

// kuc takes the same data file as the converter: its own folder's, or the user's copy.
TEST_F(DataFilePlace, KucReadsTheDataFileInUse) {
  const fs::path kuc = program_ / "kuc";
  fs::copy_file(KUC_PROGRAM_DIR "/kuc", kuc);
  const std::map<std::string, std::string> environment = {{"KUC_PREFIX", (root_ / "prefix").string()},
                                                          {"XDG_DATA_HOME", dataHome_.string()}};
  EXPECT_EQ(test::RunProcess(kuc.string(), {"categories"}, {}, environment).out, "Shipped\n");
  WriteUserCopy();
  EXPECT_EQ(test::RunProcess(kuc.string(), {"categories"}, {}, environment).out, "Mine\n");
  EXPECT_EQ(
      test::RunProcess(kuc.string(), {"--data", (program_ / "datafile.kcd").string(), "categories"}, {}, environment)
          .out,
      "Shipped\n")
      << "--data names the file";
  fs::remove(userFile_);
  fs::create_directory(userFile_);
  const test::ProcessResult unreadable = test::RunProcess(kuc.string(), {"categories"}, {}, environment);
  EXPECT_EQ(unreadable.status, 2);
  EXPECT_EQ(unreadable.out, "");
  EXPECT_NE(unreadable.err.find(files::ToWindowsPath(userFile_.string())), std::string::npos) << unreadable.err;
}

}  // namespace
}  // namespace kuc::data
