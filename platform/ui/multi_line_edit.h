// TMultiLineEdit: a multi-line text field with the platform's view of its text as lines, optionally with
// scroll bars.
//
// Lines are what the platform's memo lists: the text split at its line breaks, where a break at the very
// end starts no line of its own. So "a\nb" and "a\nb\n" are both the lines {"a", "b"}; "\n" is one empty
// line {""}; "" is no line at all. Adding a line appends its text and a break; deleting one removes it
// with its break.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/memo.h"

namespace kuc::ui {

enum class TScrollStyle { None, Horizontal, Vertical, Both };

class TMultiLineEdit : public TMemo {
 public:
  explicit TMultiLineEdit(QWidget* parent);

  void SetScrollBars(TScrollStyle style);

  std::vector<std::string> Lines() const;
  int LineCount() const { return static_cast<int>(Lines().size()); }
  void SetLines(const std::vector<std::string>& lines);
  void AddLine(const std::string& line);
  void DeleteLine(int index);

  std::function<void()> OnChange;
};

// The lines of a text, by the rule above; a carriage return and line feed, or either alone, is a break.
std::vector<std::string> LinesOf(const std::string& text);
// The text of lines: each followed by a line break ("\n").
std::string TextOfLines(const std::vector<std::string>& lines);

}  // namespace kuc::ui
