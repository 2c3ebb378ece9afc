/*
 * Checks the way from a Windows program item to a freedesktop entry and back: the words that
 * launch it, their quoting in the Exec line, the entry's text, and the names of the menu files.
 * Items are written by DesktopEntryText and read back by ReadDesktopEntry, which needs the
 * X-Kavrin keys and not the Exec line. The tests that depend on paths share the environment
 * variable KUC_PREFIX, so each builds a MenuSandbox before it reads or changes that variable.
 */
#include "platform/menu/menu_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/menu/exec_line.h"
#include "platform/menu/menu_names.h"
#include "tests/platform/dde/menu_sandbox.h"

namespace kuc::menu {
namespace {

// Inside the double quotes a backslash goes before the double quote, the backtick, the dollar sign
// and the backslash, while % becomes %% because a single one starts a field code in an Exec line.
// The other signs, single quotes and spaces among them, stay as they are.
TEST(ExecLine, EveryArgumentQuotedWithTheFourSignsEscapedAndPercentDoubled) {
  EXPECT_EQ(ExecLine({"/home/ann/Program Files/$HOME/100%.exe"}), "\"/home/ann/Program Files/\\$HOME/100%%.exe\"");
  EXPECT_EQ(ExecLine({"/a/`id`", "x\"y", "back\\slash", "'(&;|<>*?#~!{}^@)'"}),
            "\"/a/\\`id\\`\" \"x\\\"y\" \"back\\\\slash\" \"'(&;|<>*?#~!{}^@)'\"");
}

TEST(LaunchWords, ThePrefixIsPassedOnAndAwkwardProgramsGoThroughTheShell) {
  test::MenuSandbox sandbox;
  // Copied into a string before Set changes the variable, since the pointer from getenv need not
  // outlive that. The variable must be set here: a string cannot be made from null.
  const std::string prefix = std::getenv("KUC_PREFIX");
  const std::vector<std::string> shell = {"/bin/sh", "-c", "exec \"$0\" \"$@\""};
  EXPECT_EQ(LaunchWords({"/x/a.exe"}), (std::vector<std::string>{"env", "KUC_PREFIX=" + prefix, "/x/a.exe"}));
  sandbox.Set("KUC_PREFIX", "");
  EXPECT_EQ(LaunchWords({"/x/a.exe", "b"}), (std::vector<std::string>{"/x/a.exe", "b"}));
  // The program becomes $0 of a small shell script that replaces itself with it, so a path with %
  // or = is an argument and no longer the first word of the command.
  for (const std::string program : {"/x/100%/a.exe", "/x/a=b/a.exe"}) {
    std::vector<std::string> expected = shell;
    expected.push_back(program);
    EXPECT_EQ(LaunchWords({program}), expected);
  }
  sandbox.Set("KUC_PREFIX", prefix);
}

TEST(DesktopEntry, TheThreeKindsOfItem) {
  test::MenuSandbox sandbox;
  sandbox.Set("KUC_PREFIX", "");  // the default prefix ($XDG_DATA_HOME/kavrin): no env in front
  struct Case {
    std::string commandLine;
    std::string exec;
    std::string icon;
  };
  const std::vector<Case> cases = {
      {"C:\\Kavrin\\Kavrin_UC.exe", "Exec=\"/", "Icon=application-x-executable"},
      {"C:\\Kavrin\\Kavrin_UC.hlp", "\" \"--help-file\" \"/", "Icon=help-browser"},
      {"C:\\Kavrin\\license.txt", "Exec=\"xdg-open\" \"/", "Icon=text-x-generic"},
  };
  for (const Case& c : cases) {
    const auto text = DesktopEntryText({"Item", c.commandLine, "C:\\Kavrin\\"});
    ASSERT_TRUE(text) << text.error();
    EXPECT_NE(text->find(c.exec), std::string::npos) << *text;
    EXPECT_NE(text->find(c.icon), std::string::npos) << *text;
    // The round trip must give back the Windows texts exactly, although Exec holds only the
    // translated Unix paths.
    const auto item = ReadDesktopEntry(*text);
    ASSERT_TRUE(item);
    EXPECT_EQ(*item, (ProgramItem{"Item", c.commandLine, "C:\\Kavrin\\"}));
  }
}

TEST(DesktopEntry, ExactTextInATestPrefix) {
  test::MenuSandbox sandbox;
  // The prefix is put into the expected text as it is, so its path must hold no character that the
  // quoting or the entry's escapes would change.
  const std::string prefix = std::getenv("KUC_PREFIX");
  // The name's byte E9 becomes C3 A9 in UTF-8 and its backslash is doubled, but $x stays, as
  // dollar signs are escaped only in Exec.
  const auto text = DesktopEntryText(
      {"Caf\xE9 \\ $x", "C:\\Program Files\\Kavrin_UC\\Kavrin_UC.exe", "C:\\Program Files\\Kavrin_UC"});
  ASSERT_TRUE(text) << text.error();
  const std::string folder = prefix + "/drive_c/Program Files/Kavrin_UC";
  EXPECT_EQ(*text,
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=Caf\xC3\xA9 \\\\ $x\n"
            "Exec=\"env\" \"KUC_PREFIX=" +
                prefix + "\" \"" + folder +
                "/Kavrin_UC.exe\"\n"
                "Path=" +
                folder +
                "\n"
                "Icon=application-x-executable\n"
                "Terminal=false\n"
                "X-Kavrin-Command=C:\\\\Program Files\\\\Kavrin_UC\\\\Kavrin_UC.exe\n"
                "X-Kavrin-Directory=C:\\\\Program Files\\\\Kavrin_UC\n");
}

TEST(DesktopEntry, ItemsThatCannotBeMade) {
  test::MenuSandbox sandbox;
  // The last two items differ from the others in failing by the working folder: a drive that does
  // not exist, and a name that is not a full path.
  const std::vector<ProgramItem> items = {
      {"A", "C:\\Kavrin\\run.bat", ""},                                      // no such kind
      {"A", "C:\\Kavrin\\page.html", ""},                                    // not opened through the browser either
      {"A", "Kavrin_UC.exe", ""},                                            // not a full path
      {"A", "\\Kavrin\\Kavrin_UC.exe", ""}, {"A", "Q:\\Kavrin_UC.exe", ""},  // no drive Q
      {"A", "C:\\Kavrin_UC.exe", "Q:\\"},   {"A", "C:\\Kavrin_UC.exe", "Kavrin"},
  };
  for (const ProgramItem& item : items) {
    EXPECT_FALSE(DesktopEntryText(item)) << item.commandLine << " in " << item.workingFolder;
  }
}

TEST(DesktopEntry, FilesThatAreNotOursReadAsNothing) {
  for (const std::string text :
       {"", "[Desktop Entry]\nType=Application\nName=Firefox\nExec=firefox\n",
        "[Desktop Entry]\nType=Link\nName=A\nX-Kavrin-Command=C:\\\\a.exe\nX-Kavrin-Directory=\n", "garbage\n",
        "[Desktop Entry]\nType=Application\nName=A\nX-Kavrin-Command=\\q\n"}) {
    EXPECT_FALSE(ReadDesktopEntry(text)) << text;
    EXPECT_FALSE(ReadDirectoryEntry(text)) << text;
  }
  EXPECT_EQ(ReadDirectoryEntry(DirectoryEntryText("Caf\xE9")), "Caf\xE9");

  // An escape GLib does not know is kept as written, as desktop-entry readers keep it (and its report is
  // freed, which the fuzz target's leak check once caught).
  const auto escaped = ReadDesktopEntry(
      "[Desktop Entry]\nType=Application\nName=A\\qB\nX-Kavrin-Command=C:\\\\a.exe\nX-Kavrin-Directory=C:\\\\\n");
  ASSERT_TRUE(escaped);
  EXPECT_EQ(escaped->name, "A\\qB");
}

// "A B" and "A-B" would read alike once punctuation becomes a hyphen, so 16 further characters
// keep the stems apart. A name of signs only, as "$$$", leaves just "kavrin-" and those 16.
TEST(MenuNames, StableCaseBlindAndApart) {
  EXPECT_EQ(GroupStem("Kavrin Unit Converter v1.5"), GroupStem("KAVRIN unit converter V1.5"));
  EXPECT_NE(GroupStem("A B"), GroupStem("A-B"));
  EXPECT_NE(GroupStem("a"), GroupStem("a "));
  EXPECT_TRUE(GroupStem("Kavrin Unit Converter v1.5").starts_with("kavrin-kavrin-unit-converter-v1-5-"));
  EXPECT_EQ(GroupStem("$$$").size(), std::string("kavrin-").size() + 16);
  const std::string stem = GroupStem("G");
  EXPECT_TRUE(IsItemFileOf(ItemFileName(stem, "Register"), stem));
  // Both stems begin with "kavrin-g-", so a test of the readable part alone would give this file
  // to the wrong group.
  EXPECT_FALSE(IsItemFileOf(ItemFileName(GroupStem("G x"), "Register"), stem));
  EXPECT_FALSE(IsItemFileOf(DirectoryFileName(stem), stem));
}

}  // namespace
}  // namespace kuc::menu
