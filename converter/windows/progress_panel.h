// The progress panel an update shows over its window while it runs, the same in the preferences window
// (the Download) and in the input and output windows (the exchange-rate update): 185 x 59, filled, a bold
// heading with the site or server under it, each line as wide as its text and centred across the panel.
#pragma once

#include <string>

#include "platform/ui/containers.h"
#include "platform/ui/label.h"

namespace kuc::windows {

inline constexpr int kProgressPanelWidth = 185;
inline constexpr int kProgressPanelHeight = 59;
inline constexpr int kProgressHeadingTop = 14;
inline constexpr int kProgressSiteTop = 32;

// The label's own font, in bold.
void MakeBold(ui::TLabel& label);
// A one-line label as wide as its text, centred across its parent's width at a height.
void CentreLabel(ui::TLabel& label, int parentWidth, int top, const std::string& caption);

// The panel shown and enabled over its window's other controls; hidden and disabled again.
void ShowPanel(ui::TPanel& panel);
void HidePanel(ui::TPanel& panel);

}  // namespace kuc::windows
