// The image sections of a skin file: for each window, its controls in the order of their entries, what
// each picture is, and whether an entry without data borrows another window's picture.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace kuc::skins {

enum class SkinWindow { Input, Output, Preferences };

struct SkinSlot {
  std::string_view control;   // the control's name in its window
  std::string_view shown;     // what the user calls it: "the output window's " + shown ("Back button")
  std::string_view picture;   // what the picture is
  bool borrows;               // an ImageLength of 0 or less takes the lender window's control of this name
  int width = 0, height = 0;  // the size a background must have (0: any)
};

inline constexpr std::array<SkinSlot, 6> kInputSlots = {{
    {"Image1", "background", "the window's background", false, 263, 83},
    {"QButton", "menu button", "help-menu button", false},
    {"MinButton", "minimise button", "minimise button", false},
    {"CButton", "close button", "close button", false},
    {"GreyHead", "title strip shown while the program is inactive", "title strip shown while the program is inactive",
     false},
    {"Button1", "Convert button", "button that shows the conversions", false},
}};

inline constexpr std::array<SkinSlot, 7> kOutputSlots = {{
    {"Image1", "background", "the window's background", false, 263, 229},
    {"QButton", "menu button", "help-menu button", true},
    {"MinButton", "minimise button", "minimise button", true},
    {"CButton", "close button", "close button", true},
    {"GreyHead", "title strip shown while the program is inactive", "title strip shown while the program is inactive",
     false},
    {"ColStyleSpeed2", "Back button", "button that returns to the input window", false},
    {"ListLab1", "copy icon", "the copy icon of the output list", false},
}};

inline constexpr std::array<SkinSlot, 14> kPreferencesSlots = {{
    {"Image1", "background", "the window's background", false, 344, 233},
    {"QButton", "menu button", "help-menu button", true},
    {"CButton", "close button", "close button", true},
    {"GreyHead", "title strip shown while the program is inactive", "title strip shown while the program is inactive",
     false},
    {"PanelA", "General page", "background of the General page", false, 327, 154},
    {"PanelB", "Advanced page", "background of the Advanced page", false, 327, 154},
    {"TabA", "General tab", "the General tab", false},
    {"TabB", "Advanced tab", "the Advanced tab", false},
    {"SavButton", "Save button", "Save button", false},
    {"HlpButton", "Help button", "Help button", false},
    {"CncButton", "Cancel button", "Cancel button", false},
    {"DLButton", "Download button", "download button", false},
    {"SkinButton", "choose-skin button", "choose-skin button", false},
    {"Detect", "Detect button", "detect-proxy button", false},
}};

inline std::span<const SkinSlot> SlotsOf(SkinWindow window) {
  switch (window) {
    case SkinWindow::Input: return kInputSlots;
    case SkinWindow::Output: return kOutputSlots;
    case SkinWindow::Preferences: return kPreferencesSlots;
  }
  return {};
}

}  // namespace kuc::skins
