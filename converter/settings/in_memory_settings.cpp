#include "settings/in_memory_settings.h"

#include "settings/settings_key.h"

namespace kuc::settings {

std::string CutSetting(std::string_view text) { return std::string(text.substr(0, kMaxSettingLength)); }

InMemorySettings::InMemorySettings(std::string_view currentSkin, std::string_view currentProxy, bool minimiseToTray)
    : currentSkin_(CutSetting(currentSkin)), currentProxy_(CutSetting(currentProxy)), minimiseToTray_(minimiseToTray) {}

}  // namespace kuc::settings
