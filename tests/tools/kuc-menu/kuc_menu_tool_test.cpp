/*
 * Runs the kuc-menu program as a process of its own and compares its exit status, standard output
 * and standard error with exact text. Each test makes its MenuSandbox before the first run and
 * keeps it to the end. The runs share no memory, so a group made by one exec reaches a later list
 * or show only through what was stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/dde/menu_sandbox.h"
#include "tests/support/process.h"

namespace kuc {
namespace {

const std::string kTool = std::string(KUC_TOOLS_DIR) + "/kuc-menu";

TEST(KucMenu, MakesListsShowsAndDeletesAGroup) {
  test::MenuSandbox sandbox;
  test::ProcessResult run = test::RunProcess(kTool, {"list"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");

  // The four empty fields after "Notes" must be kept in the count: the folder is the seventh
  // field, and show prints it third.
  run = test::RunProcess(kTool, {"exec",
                                 "[CreateGroup(\"Caf\xC3\xA9 Tools\", 0)]\n"
                                 "[AddItem(\"C:\\Tools\\notes.txt\",\"Notes\",,,,,\"C:\\Tools\")]"});
  EXPECT_EQ(run.status, 0) << run.err;
  run = test::RunProcess(kTool, {"list"});
  EXPECT_EQ(run.out, "Caf\xC3\xA9 Tools\n");
  // The name is typed in lower case, yet show finds the group and prints it as it was created.
  run = test::RunProcess(kTool, {"show", "caf\xC3\xA9 tools"});
  EXPECT_EQ(run.status, 0);
  // The number after the group's name is its count of items: 1 here, 0 for the empty groups of the
  // next test.
  EXPECT_EQ(run.out, "\"Caf\xC3\xA9 Tools\",1\n\"Notes\",\"C:\\Tools\\notes.txt\",\"C:\\Tools\"\n");

  // The block ends in CR LF here, while the one above parts its commands with LF alone; both are
  // accepted.
  run = test::RunProcess(kTool, {"exec", "[DeleteGroup(\"Caf\xC3\xA9 Tools\")]\r\n"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(sandbox.MenuFiles().empty());
}

TEST(KucMenu, AShellReadsTheListLineByLineAndShowsEachGroup) {
  test::MenuSandbox sandbox;
  const test::ProcessResult made = test::RunProcess(kTool, {"exec",
                                                            "[CreateGroup(\"Tools $(id) 'q'\", 0)]\n"
                                                            "[CreateGroup(\"Games\", 0)]"});
  ASSERT_EQ(made.status, 0) << made.err;
  // The tool's path is the shell's $0. A failed show is turned into a "lost" line, because the
  // echo succeeds and the pipeline's status would hide the failure.
  const test::ProcessResult run = test::RunProcess(
      "/bin/sh", {"-c", "\"$0\" list | while read -r g; do \"$0\" show \"$g\" || echo \"lost: $g\"; done", kTool});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.find("lost"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"Tools $(id) 'q'\",0\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"Games\",0\n"), std::string::npos) << run.out;
  // read -r strips only the line feed, so a carriage return would become part of the name given to
  // show.
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
}

TEST(KucMenu, ExitStatusesAndMessages) {
  test::MenuSandbox sandbox;
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  // An empty err means that the message is not compared, only the status. A missing group gives 1
  // from show but 2 from exec.
  const std::vector<Case> cases = {
      {{}, 1, "usage: kuc-menu list\n       kuc-menu show GROUP\n       kuc-menu exec BLOCK\n"},
      {{"list", "extra"}, 1, ""},
      {{"show", "Nothing"}, 1, "kuc-menu: there is no group \"Nothing\"\n"},
      {{"exec", "[DeleteGroup(\"Nothing\")]"}, 2, "kuc-menu: there is no group \"Nothing\"\n"},
      {{"exec", "[CreateGroup(\"A\")][DeleteGroup(\"B\")]"}, 2, "kuc-menu: line 1: one command per line\n"},
      {{"exec", "[CreateGroup(\"\xE2\x82\xAC \xE4\xB8\x80\", 0)]"}, 1, ""},  // a character Windows-1252 lacks
  };
  for (const Case& c : cases) {
    const test::ProcessResult run = test::RunProcess(kTool, c.arguments);
    EXPECT_EQ(run.status, c.status) << (c.arguments.empty() ? "" : c.arguments.back());
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err);
    }
  }
  // The refused block began with a valid CreateGroup("A"), so this also proves that nothing of it
  // was carried out.
  EXPECT_TRUE(sandbox.MenuFiles().empty());
}

}  // namespace
}  // namespace kuc
