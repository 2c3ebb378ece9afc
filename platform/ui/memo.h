// TMemo: a multi-line text field (for example a licence to read), optionally read-only.
#pragma once

#include <QPlainTextEdit>
#include <string>

#include "platform/ui/win_control.h"

namespace kuc::ui {

class TMemo : public TWinControl<QPlainTextEdit> {
 public:
  explicit TMemo(QWidget* parent) : TWinControl<QPlainTextEdit>(parent) {}

  std::string Text() const { return FromQt(toPlainText()); }
  // Lines end in carriage return and line feed, or either alone.
  void SetText(const std::string& text) { setPlainText(ToQt(text)); }
  void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
  void SetWordWrap(bool wrap) { setLineWrapMode(wrap ? WidgetWidth : NoWrap); }
};

}  // namespace kuc::ui
