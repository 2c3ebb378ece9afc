/*
 * Splits a text into lines and joins them again. The widget's text is the only store: each call of
 * Lines splits it anew, and adding or deleting a line replaces the whole text. A change of the
 * text, typed or set by these methods, reaches OnChange through the application's Guarded.
 */
#include "platform/ui/multi_line_edit.h"

#include <QScrollBar>

namespace kuc::ui {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\r' || c == '\n') {
      // Takes both characters of a pair as one break, so "a\r\nb" has no empty line in the middle.
      if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
      lines.push_back(std::move(line));
      // A moved-from string has no specified content, so it is emptied before the next line.
      line.clear();
    } else {
      line += c;
    }
  }
  // Only text after the last break is still held here.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string TextOfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TMultiLineEdit::TMultiLineEdit(QWidget* parent) : TMemo(parent) {
  SetWordWrap(false);
  // Tab moves to the next control, as in the platform's memo; Enter starts a new line.
  setTabChangesFocus(true);
  SetScrollBars(TScrollStyle::None);
  connect(this, &QPlainTextEdit::textChanged, [this] {
    if (OnChange) Application().Guarded(OnChange);
  });
}

void TMultiLineEdit::SetScrollBars(TScrollStyle style) {
  const bool vertical = style == TScrollStyle::Vertical || style == TScrollStyle::Both;
  const bool horizontal = style == TScrollStyle::Horizontal || style == TScrollStyle::Both;
  setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

std::vector<std::string> TMultiLineEdit::Lines() const { return LinesOf(Text()); }

void TMultiLineEdit::SetLines(const std::vector<std::string>& lines) { SetText(TextOfLines(lines)); }

void TMultiLineEdit::AddLine(const std::string& line) {
  std::vector<std::string> lines = Lines();
  lines.push_back(line);
  SetLines(lines);
}

void TMultiLineEdit::DeleteLine(int index) {
  std::vector<std::string> lines = Lines();
  // An index outside the lines leaves the text alone, so OnChange isn't called either.
  if (index < 0 || index >= static_cast<int>(lines.size())) return;
  lines.erase(lines.begin() + index);
  SetLines(lines);
}

}  // namespace kuc::ui
