// The settings the converter's windows share while it runs. CurrentSkin and CurrentProxy change as soon
// as the user picks a skin or leaves the proxy box, and are stored only by Save in the preferences window,
// so for the rest of a run they may differ from the stored ones. MinimiseToTray is read at start-up and
// nothing changes it.
#pragma once

#include <string>
#include <string_view>

#include "product_settings/settings_key.h"

namespace kuc::settings {

class InMemorySettings {
 public:
  InMemorySettings() = default;
  InMemorySettings(std::string_view currentSkin, std::string_view currentProxy, bool minimiseToTray);

  // The path of the skin file in effect, at most 255 characters.
  const std::string& CurrentSkin() const { return currentSkin_; }
  // The proxy text in effect, at most 255 characters; empty for a direct connection.
  const std::string& CurrentProxy() const { return currentProxy_; }
  // Whether minimising hides the converter in the notification area.
  bool MinimiseToTray() const { return minimiseToTray_; }

  // Each cut to 255 characters.
  void SetCurrentSkin(std::string_view path) { currentSkin_ = CutSetting(path); }
  void SetCurrentProxy(std::string_view text) { currentProxy_ = CutSetting(text); }

  bool operator==(const InMemorySettings&) const = default;

 private:
  std::string currentSkin_;
  std::string currentProxy_;
  bool minimiseToTray_ = true;
};

}  // namespace kuc::settings
