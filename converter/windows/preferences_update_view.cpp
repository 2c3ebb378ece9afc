/*
 * Carries out what the data-file update asks of its view: progress calls go to the panel and the
 * two labels, which are held by reference, and messages and errors go to the ui boxes.
 */
#include "converter/windows/preferences_update_view.h"

#include "converter/windows/progress_panel.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"

namespace kuc::windows {

void TPrefUpdateView::ShowProgressPanel() { ShowPanel(panel_); }

void TPrefUpdateView::ShowProgress(const std::string& heading, const std::string& site) {
  MakeBold(heading_);
  heading_.SetCaption(heading);
  site_.SetCaption(site);
  // Both captions are in place before this repaint, which therefore shows the heading and its site
  // together.
  panel_.repaint();
}

void TPrefUpdateView::KeepPainted() { ui::Application().ProcessPaintMessages(); }

void TPrefUpdateView::HideProgressPanel() { HidePanel(panel_); }

void TPrefUpdateView::ShowMessage(const std::string& text) { ui::ShowMessage(text); }

void TPrefUpdateView::ShowErrorBox(const std::string& text) { ui::ShowErrorBox(text); }

void TPrefUpdateView::ShowRaisedError(const std::string& message) { ui::Application().ShowException(message); }

}  // namespace kuc::windows
