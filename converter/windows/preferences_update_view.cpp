#include "converter/windows/preferences_update_view.h"

#include "platform/ui/application.h"
#include "platform/ui/message_box.h"

namespace kuc::windows {

void TPrefUpdateView::ShowProgressPanel() {
  panel_.SetVisible(true);
  panel_.SetEnabled(true);
  panel_.raise();
}

void TPrefUpdateView::ShowProgress(const std::string& heading, const std::string& site) {
  ui::TFont bold = heading_.Font();
  bold.bold = true;
  heading_.SetFont(bold);
  heading_.SetCaption(heading);
  site_.SetCaption(site);
  panel_.repaint();
}

void TPrefUpdateView::KeepPainted() { ui::Application().ProcessPaintMessages(); }

void TPrefUpdateView::HideProgressPanel() {
  panel_.SetVisible(false);
  panel_.SetEnabled(false);
}

void TPrefUpdateView::ShowMessage(const std::string& text) { ui::ShowMessage(text); }

void TPrefUpdateView::ShowErrorBox(const std::string& text) { ui::ShowErrorBox(text); }

void TPrefUpdateView::ShowRaisedError(const std::string& message) { ui::Application().ShowException(message); }

}  // namespace kuc::windows
