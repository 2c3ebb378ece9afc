// The uninstaller's rules that need no machine: the display form of paths, the group check, the
// command-line rule, and the uninstall command's split into program and parameters.
#include <gtest/gtest.h>

#include "tools/kuc-programs/installed_programs.h"
#include "uninstaller/display_path.h"
#include "uninstaller/group_check.h"
#include "uninstaller/removal_phases.h"

namespace kuc::uninstaller {
namespace {

TEST(DisplayPath, KeepsAtMostFiftyCharactersInLowerCase) {
  const struct {
    std::string path, shown;
  } cases[] = {
      {"C:\\Program Files\\Kavrin_UC\\Kavrin_UC.exe", "c:\\program files\\kavrin_uc\\kavrin_uc.exe"},
      {std::string(50, 'A'), std::string(50, 'a')},
      // Folders drop from the front while the path is too long; "...\" once it leaves room.
      {"C:\\Program Files\\Brevane New Media\\Kavrin Unit Converter\\datafile.kcd",
       "...\\kavrin unit converter\\datafile.kcd"},
      {"C:\\Program Files\\Kavrin Unit Converter 1.5\\register.txt", "...\\kavrin unit converter 1.5\\register.txt"},
      // No backslash left to cut at: the last 50 characters.
      {"C:\\" + std::string(60, 'X') + ".txt", "...\\" + std::string(46, 'x') + ".txt"},
      {"C:\\CAF\xC9\\KAVRIN_UC.EXE", "c:\\caf\xE9\\kavrin_uc.exe"},  // Windows-1252 capitals too
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayPath(c.path), c.shown) << c.path;
}

TEST(GroupCheck, DeletesOnlyGroupsOfTheInstallersItems) {
  const std::string group = "Kavrin Unit Converter v1.5";
  const struct {
    std::string reply;
    bool mayDelete;
  } cases[] = {
      {"", false},                                     // no such group, or no answer
      {"\"Kavrin Unit Converter v1.5\",0\r\n", true},  // empty, and named so
      {"\"Other Group\",0\r\n", false},
      {"\"Kavrin Unit Converter v1.5\",4\r\n\"Kavrin Unit Converter\",\"C:\\K\\Kavrin_UC.exe\",\"C:\\K\"\r\n"
       "\"Kavrin UC Help\",\"C:\\K\\Kavrin_UC.hlp\",\"C:\\K\"\r\n\"Register\",\"C:\\K\\Breva_reg.exe\",\"C:\\K\"\r\n"
       "\"Program License\",\"C:\\K\\License.txt\",\"C:\\K\"\r\n",
       true},
      {"\"G\",2\r\n\"Register\",\"x\"\r\n\"Program License\",\"y\"\r\n", true},  // only some of the four
      {"\"G\",2\r\n\"Register\",\"x\"\r\n\"My Notes\",\"y\"\r\n", false},        // a foreign item
      {"\"G\",1\r\n\"Kavrin UC\",\"x\"\r\n", false},                             // part of a name is not a name
      {"\"G\",1\r\nRegister without quotes\r\n", false},
      {"\"G\",1\n\"Register\",\"x\"\n", true},  // LF lines
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MayDeleteGroup(ReplyLines(c.reply), c.reply.starts_with("\"G\"") ? "G" : group), c.mayDelete) << c.reply;
  }
}

TEST(GroupNameArgument, TakesTheOneArgumentWithoutItsQuotes) {
  using Args = std::vector<std::string>;
  EXPECT_EQ(GroupNameArgument(Args{}), std::nullopt);
  EXPECT_EQ(GroupNameArgument(Args{"Kavrin", "Unit"}), std::nullopt);
  EXPECT_EQ(GroupNameArgument(Args{"Kavrin Unit Converter v1.5"}), "Kavrin Unit Converter v1.5");
  EXPECT_EQ(GroupNameArgument(Args{"\"Kavrin Unit Converter v1.5\""}), "Kavrin Unit Converter v1.5");
  EXPECT_EQ(GroupNameArgument(Args{"\"Kavrin"}), "Kavri");  // a stray quote costs the last character too
}

TEST(UninstallCommand, SplitsAtTheFirstProgramName) {
  using programs::SplitUninstallCommand;
  const auto call = SplitUninstallCommand("C:\\Program Files\\Kavrin_UC\\Remover.exe \"Kavrin Unit Converter v1.5\"");
  ASSERT_TRUE(call);
  EXPECT_EQ(call->program, "C:\\Program Files\\Kavrin_UC\\Remover.exe");
  EXPECT_EQ(call->parameters, "\"Kavrin Unit Converter v1.5\"");
  EXPECT_EQ(SplitUninstallCommand("C:\\My.exes\\Remover.EXE")->program, "C:\\My.exes\\Remover.EXE");
  EXPECT_EQ(SplitUninstallCommand("C:\\A.exe B\\Remover.exe x")->program, "C:\\A.exe");
  EXPECT_FALSE(SplitUninstallCommand("C:\\Program Files\\Remover"));
}

}  // namespace
}  // namespace kuc::uninstaller
