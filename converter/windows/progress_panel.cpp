/*
 * Shows and hides an update's progress panel and sets the weight and place of its labels.
 */
#include "converter/windows/progress_panel.h"

#include <QFontMetrics>

#include "platform/ui/text.h"

namespace kuc::windows {

void MakeBold(ui::TLabel& label) {
  ui::TFont font = label.Font();
  font.bold = true;
  label.SetFont(font);
}

void CentreLabel(ui::TLabel& label, int parentWidth, int top, const std::string& caption) {
  label.SetCaption(caption);
  // Measured in the label's current font, so MakeBold has to come before. A width of 101 in a 185
  // panel gives left 42.
  const int width = QFontMetrics(label.Font().ToQFont()).horizontalAdvance(ui::ToQt(caption)) + 2;
  label.SetBounds((parentWidth - width) / 2, top, width, 13);
}

void ShowPanel(ui::TPanel& panel) {
  panel.SetVisible(true);
  panel.SetEnabled(true);
  panel.raise();
}

void HidePanel(ui::TPanel& panel) {
  panel.SetVisible(false);
  panel.SetEnabled(false);
}

}  // namespace kuc::windows
