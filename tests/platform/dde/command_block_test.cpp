/*
 * Gives blocks of program group commands to the parser and looks at the commands or the error text
 * that come back. Parsing is all or nothing: one bad line refuses the whole block, also when the
 * lines before it are good. Blocks go through a helper that adds the final zero byte the parser
 * insists on; the cases about that byte leave the helper out or put a second zero inside. The last
 * test covers the check for text that may stand between a command's quotes.
 */
#include "platform/dde/command_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_group_block.h"

namespace kuc::dde {
namespace {

using test::kInstallerBlock;

// The zero is added by count, because appending the literal "\0" would stop at its first character
// and add nothing.
std::string Data(const std::string& text) { return text + std::string(1, '\0'); }

// The commands come back as variants in block order. std::get throws when an element holds another
// type, so the indices check the order too: the group at 0, its showing at 1, items from 2 to 5.
TEST(CommandBlock, TheInstallersBlockGivesItsSixCommands) {
  const auto commands = ParseCommandBlock(Data(kInstallerBlock));
  ASSERT_TRUE(commands) << commands.error();
  ASSERT_EQ(commands->size(), 6u);
  EXPECT_EQ(std::get<CreateGroupCommand>((*commands)[0]).group, "Kavrin Unit Converter v1.5");
  EXPECT_EQ(std::get<ShowGroupCommand>((*commands)[1]).showCommand, 1);
  const auto& license = std::get<AddItemCommand>((*commands)[2]);
  EXPECT_EQ(license.commandLine, "C:\\Program Files\\Kavrin_UC\\license.txt");
  EXPECT_EQ(license.name, "Program License");
  EXPECT_EQ(license.workingFolder, "C:\\Program Files\\Kavrin_UC");
  EXPECT_EQ(std::get<AddItemCommand>((*commands)[5]).name, "Kavrin Unit Converter");
}

// Only the number of commands is compared here, so a case shows that a form is accepted and not
// what its arguments became.
TEST(CommandBlock, TheUninstallersDeleteAndHarmlessVariants) {
  struct Case {
    std::string block;
    std::size_t commands;
  };
  const std::vector<Case> cases = {
      {"[DeleteGroup(\"Kavrin Unit Converter v1.5\")]\r\n", 1},
      {"[deletegroup(\"G\")]\r\n", 1},                                   // names in any case
      {"[CreateGroup(\"G\")]\r\n", 1},                                   // without the flag
      {"[CreateGroup( \"G\" ,  0 )]\r\n[SHOWGROUP(\"G\",1)]\r\n", 2},    // blanks around arguments
      {"[AddItem(\"C:\\a.exe\",\"A\",,,,,\"\")]\r\n", 1},                // no working folder
      {"[CreateGroup(\"Caf\xE9 & $(x) `y` 'z' ~#{}^@!%\", 0)]\r\n", 1},  // signs a folder name may hold
  };
  for (const Case& c : cases) {
    const auto commands = ParseCommandBlock(Data(c.block));
    ASSERT_TRUE(commands) << c.block << ": " << commands.error();
    EXPECT_EQ(commands->size(), c.commands) << c.block;
  }
}

TEST(CommandBlock, AnythingElseIsRefusedWhole) {
  // Many of these differ from an accepted block by one sign. The first holds two well-formed
  // commands, refused because they share a line; the third has a blank between the closing bracket
  // and the line end.
  const std::vector<std::string> refused = {
      // A group name holding a quote or a bracket, as an installer that did not check would send it.
      "[CreateGroup(\"A\")][DeleteGroup(\"B\")]\r\n",
      "[CreateGroup(\"A\"\")]\r\n",
      "[CreateGroup(\"A\", 0)]\r\n[DeleteGroup(\"X\")] \r\n",
      "[CreateGroup(\"A\")]\", 0)]\r\n",
      "[CreateGroup(\"A]\", 0)]\r\n",
      "[CreateGroup(\"A[\", 0)]\r\n",
      "[CreateGroup(\"A\r\n[DeleteGroup(\"B\")]\r\n\", 0)]\r\n",
      "[CreateGroup(\"A\tB\", 0)]\r\n",
      "[CreateGroup(\"A\x81\", 0)]\r\n",
      // Unknown commands and other shapes.
      "[Reboot()]\r\n",
      "[ExitProgman(1)]\r\n",
      "[CreateGroup()]\r\n",
      "[CreateGroup(\"\", 0)]\r\n",
      "[CreateGroup(G, 0)]\r\n",
      "[CreateGroup(\"G\", 0, 1)]\r\n",
      "[CreateGroup(\"G\", 12345)]\r\n",
      "[ShowGroup(\"G\")]\r\n",
      "[AddItem(\"C:\\a.exe\",\"A\")]\r\n",
      "[AddItem(\"C:\\a.exe\",\"A\",\"icon.ico\",,,,\"C:\\\")]\r\n",
      "[AddItem(\"\",\"A\",,,,,\"C:\\\")]\r\n",
      "[AddItem(\"C:\\a.exe\",\"\",,,,,\"C:\\\")]\r\n",
      "[DeleteGroup(\"G\", 1)]\r\n",
      // Missing brackets, line ends and terminator.
      "CreateGroup(\"G\", 0)\r\n",
      "[CreateGroup(\"G\", 0)\r\n",
      "[CreateGroup(\"G\", 0\r\n",
      "[CreateGroup(\"G, 0)]\r\n",
      "[CreateGroup(\"G\", 0)]",
      "[CreateGroup(\"G\", 0)]\n",
      "[CreateGroup(\"G\", 0)]\r\n\r\n",
      " [CreateGroup(\"G\", 0)]\r\n",
      "",
  };
  for (const std::string& block : refused) {
    EXPECT_FALSE(ParseCommandBlock(Data(block))) << block;
  }
  // The data must end with its zero byte, and hold no other.
  EXPECT_FALSE(ParseCommandBlock("[CreateGroup(\"G\", 0)]\r\n"));
  // The explicit length carries the string past the zero byte in its middle; built from the
  // literal alone, it would end before that byte and be a good block.
  EXPECT_FALSE(ParseCommandBlock(Data(std::string("[CreateGroup(\"G\", 0)]\r\n\0[DeleteGroup(\"H\")]\r\n", 45))));
  EXPECT_FALSE(ParseCommandBlock(""));
}

TEST(CommandBlock, ARefusalNamesTheLine) {
  // The first line is good and the second is not, so the number in the message must count lines
  // from 1.
  const auto commands = ParseCommandBlock(Data("[CreateGroup(\"G\", 0)]\r\n[Reboot(\"now\")]\r\n"));
  ASSERT_FALSE(commands);
  EXPECT_EQ(commands.error(), "line 2: unknown command \"Reboot\"");
}

// Quotes, brackets and control characters would end or break a quoted argument. Shell signs mean
// nothing in a block and pass. The byte 9D has no character in Windows-1252 and is refused like
// 7F.
TEST(CommandBlock, QuotableText) {
  EXPECT_TRUE(IsQuotableText("Kavrin Unit Converter v1.5"));
  EXPECT_TRUE(IsQuotableText("C:\\Program Files\\$(id)`x`'y'(z)&%!~#{}^@"));
  for (const std::string& text : std::vector<std::string>{"a\"b", "a]b", "a[b", "a\nb", "a\rb", std::string("a\0b", 3),
                                                          std::string("\x7f"), std::string("\x9d")}) {
    EXPECT_FALSE(IsQuotableText(text)) << text;
  }
}

}  // namespace
}  // namespace kuc::dde
