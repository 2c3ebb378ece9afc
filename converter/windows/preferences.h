// The preferences window, shown modally from either window's menu ("Co&nfigure...").
#pragma once

namespace kuc::windows {

// Until the preferences window is part of the program, a box says so.
void ShowPreferences();

}  // namespace kuc::windows
