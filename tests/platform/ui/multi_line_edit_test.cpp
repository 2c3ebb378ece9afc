// The multi-line edit's lines, as the platform's memo counts them.
#include "platform/ui/multi_line_edit.h"

#include <gtest/gtest.h>

namespace kuc::ui {
namespace {

using Lines = std::vector<std::string>;

TEST(LinesOf, ABreakAtTheEndStartsNoLine) {
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\n\n\n", {"a", "", ""}},
      {"\n\nz", {"", "", "z"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LinesOf(c.text), c.lines) << '"' << c.text << '"';
    // The way back must hold too, so no lines and one empty line need different texts: if both
    // were joined to "", the {""} case would come back as {}.
    EXPECT_EQ(LinesOf(TextOfLines(c.lines)), c.lines) << '"' << c.text << '"';
  }
}

TEST(MultiLineEdit, AddsAndDeletesLines) {
  TMultiLineEdit edit(nullptr);
  int changes = 0;
  // Counted only to show that edits are reported at all; how many reports each call makes is left
  // open.
  edit.OnChange = [&] { ++changes; };
  edit.SetLines({"street", "city", "", ""});
  EXPECT_EQ(edit.LineCount(), 4);
  edit.DeleteLine(3);
  // Only index 3 exists to be deleted; 7 lies past the three lines left and must change nothing.
  edit.DeleteLine(7);
  EXPECT_EQ(edit.Lines(), (Lines{"street", "city", ""}));
  edit.AddLine("");
  EXPECT_EQ(edit.Lines(), (Lines{"street", "city", "", ""}));
  edit.SetLines({});
  EXPECT_EQ(edit.LineCount(), 0);
  // One empty line is not the same as no lines: the count goes from 0 to 1.
  edit.AddLine("");
  EXPECT_EQ(edit.Lines(), Lines{""});
  EXPECT_GT(changes, 0);
  edit.SetScrollBars(TScrollStyle::Vertical);
  EXPECT_EQ(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(edit.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(edit.tabChangesFocus());
}

}  // namespace
}  // namespace kuc::ui
