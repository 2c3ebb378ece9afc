// The installation run's pure steps: folder levels, expansion messages, the program group's commands.
#include "installer/installation_plan.h"

#include <gtest/gtest.h>

#include <numeric>

#include "installer/file_table.h"
#include "platform/dde/command_block.h"
#include "tests/support/program_group_block.h"

namespace kuc::installer {
namespace {

TEST(FolderLevels, MakesEveryLevelTopDownAndNothingForARoot) {
  EXPECT_EQ(FolderLevels("D:\\A\\B\\C"), (std::vector<std::string>{"D:\\A", "D:\\A\\B", "D:\\A\\B\\C"}));
  EXPECT_EQ(FolderLevels("D:\\A\\\\B\\"), (std::vector<std::string>{"D:\\A", "D:\\A\\B"}));
  EXPECT_TRUE(FolderLevels("C:\\").empty());
  EXPECT_TRUE(FolderLevels("C:").empty());
}

TEST(FileTable, WeighsTheEightFilesAs652) {
  const int total = std::accumulate(kFileTable.begin(), kFileTable.end(), 0,
                                    [](int sum, const FileRow& row) { return sum + row.weight; });
  EXPECT_EQ(total, kFilesWeight);
  // The overall bar is the sum of its three parts, so a weight changed alone would leave the bar
  // short of its end or past it. The run tests see it at 50 when the files begin, at 50 + 652 =
  // 702 after them and at 802 at the end.
  EXPECT_EQ(kFolderStepWeight + kFilesWeight + kConfiguringMaximum, kOverallMaximum);
  EXPECT_TRUE(IsProgram("Kavrin_UC.exe"));
  // The extension is matched without regard to case.
  EXPECT_TRUE(IsProgram("REMOVER.EXE"));
  EXPECT_FALSE(IsProgram("Kavrin_UC.hlp"));
}

TEST(ExpansionMessages, NameTheFileByTheLibrarysCode) {
  const std::string memory =
      "There is insufficient memory to expand the file S.  Try restarting your computer and running install again.";
  const std::string invalid = "The file S is invalid.  Please contact Brevane New Media for assistance.";
  const std::string writing =
      "There is a problem writing the file D.  Please ensure the destination drive has sufficient free space and is "
      "free from errors.  (Try running ScanDisk)";
  // Codes -2 and -4 name the destination D, the others the source S. -99 is a code outside the run
  // of -1 to -8: it falls back to the invalid-file text, so an unexpected code still gives the
  // user a message.
  const std::pair<long, const std::string*> rows[] = {{-1, &invalid}, {-2, &writing}, {-3, &invalid},
                                                      {-4, &writing}, {-5, &memory},  {-6, &memory},
                                                      {-7, &invalid}, {-8, &invalid}, {-99, &invalid}};
  for (const auto& [code, message] : rows) EXPECT_EQ(ExpansionErrorMessage(code, "S", "D"), *message) << code;
  EXPECT_TRUE(ExpansionSucceeded(0));
  EXPECT_FALSE(ExpansionSucceeded(-4));
  EXPECT_EQ(OpenErrorMessage("C:\\x", false),
            "There was an error opening the file C:\\x for input.  Installation is unable to continue.");
  EXPECT_EQ(OpenErrorMessage("C:\\x", true),
            "There was an error opening the file C:\\x for output.  Installation is unable to continue.");
}

TEST(ProgramGroupCommands, FillsTheSixLines) {
  // The block comes back without a closing NUL; the run's block carries one when it reaches
  // Program Manager.
  EXPECT_EQ(ProgramGroupCommands("Kavrin Unit Converter v1.5", "C:\\Program Files\\Kavrin_UC"), test::kInstallerBlock);
  // A trailing backslash: one before each file name, and the working folder keeps it; no collapse.
  const std::string block = ProgramGroupCommands("G", "C:\\\\K\\");
  EXPECT_NE(block.find("[AddItem(\"C:\\\\K\\license.txt\",\"Program License\",,,,,\"C:\\\\K\\\")]"), std::string::npos);
}

TEST(ProgramGroupCommands, TheIconsPageRefusesEveryGroupNameTheServiceWouldRefuse) {
  // One table for both: whether the Icons page refuses the name, and whether the program-group service
  // takes the command block made from it. A slash and a backslash are the page's own refusals.
  struct Row {
    const char* name;
    bool refused;
  };
  // Bytes above 0x7f are not refused as a class: \xe9 and \x80 pass, while \x81 and \x9d count as
  // control characters, like tab, newline and \x7f. The literal after \x81 is split because a hex
  // escape runs on through hex digits and would take in the b.
  const Row rows[] = {
      {"Kavrin Unit Converter v1.5", false},
      {"$(rm -rf ~)", false},
      {"`x` ; 'y' & 100%", false},
      {"Caf\xe9 \x80"
       "uro",
       false},
      {"a[b", true},
      {"a]b", true},
      {"a\"b", true},
      {"[CreateGroup(", true},
      {"a\nb", true},
      {"a\tb", true},
      {"a\x7f", true},
      {"a\x81"
       "b",
       true},
      {"a\x9d", true},
      {"a/b", true},
      {"a\\b", true},
  };
  for (const Row& row : rows) {
    const std::optional<std::string> refusal = GroupNameRefusal(row.name);
    EXPECT_EQ(refusal.has_value(), row.refused) << row.name;
    // The NUL is appended as a char, because appending the literal "\0" would add nothing to the
    // string.
    const bool serviceTakes = dde::ParseCommandBlock(ProgramGroupCommands(row.name, "C:\\K") + '\0').has_value();
    // The rule runs one way: a name the service refuses must be refused by the page, but the page
    // may refuse more. Otherwise a bad name would come to light only at the icons step, after the
    // files are installed.
    if (!serviceTakes) {
      EXPECT_TRUE(refusal) << row.name << ": the service refuses what the page lets through";
    }
  }
  EXPECT_EQ(*GroupNameRefusal("a[b"), "The specified group name is invalid as the character [ is not allowed.");
  EXPECT_EQ(*GroupNameRefusal("a]b"), "The specified group name is invalid as the character ] is not allowed.");
  EXPECT_EQ(*GroupNameRefusal("a\x81"), "The specified group name is invalid as it holds a control character.");
}

TEST(CompletionText, KeepsTheProductsWordsForACompleteRunAndNamesWhatWasSkipped) {
  struct Row {
    std::vector<std::string> skipped;
    bool iconsFailed;
    const char* text;
  };
  // Skipped files and failed icons are reported independently of each other. Names are joined by
  // commas with a bare "and" before the last, so three read "A, B and C" and two "A and B"; the
  // run tests cover the singular wording for one file.
  const Row rows[] = {
      {{},
       false,
       "Congratulations!  You have successfully installed Kavrin Unit Converter v1.5 to your hard drive.  Icons for "
       "the program should be found on the Start Menu."},
      {{"Kavrin_UC.hlp", "Register.txt", "Remover.exe"},
       true,
       "Kavrin Unit Converter v1.5 was installed to your hard drive, but the files Kavrin_UC.hlp, Register.txt and "
       "Remover.exe were not installed.  Run the installation again to install them.  The icons for the program "
       "could not be added to the Start Menu."},
      {{"Kavrin_UC.hlp", "Register.txt"},
       false,
       "Kavrin Unit Converter v1.5 was installed to your hard drive, but the files Kavrin_UC.hlp and Register.txt "
       "were not installed.  Run the installation again to install them.  Icons for the program should be found "
       "on the Start Menu."},
  };
  for (const Row& row : rows) EXPECT_EQ(CompletionText(row.skipped, row.iconsFailed), row.text);
}

}  // namespace
}  // namespace kuc::installer
