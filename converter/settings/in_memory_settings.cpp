/*
 * Cuts both texts on construction as the setters do, so the length limit holds from the start.
 */
#include "converter/settings/in_memory_settings.h"

namespace kuc::settings {

InMemorySettings::InMemorySettings(std::string_view currentSkin, std::string_view currentProxy, bool minimiseToTray)
    : currentSkin_(CutSetting(currentSkin)), currentProxy_(CutSetting(currentProxy)), minimiseToTray_(minimiseToTray) {}

}  // namespace kuc::settings
