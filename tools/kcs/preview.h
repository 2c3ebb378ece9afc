// kcs preview: a window of the converter painted with a skin, offscreen, as a PNG picture, so that a
// skin's author sees the work without installing it. The windows show sample content: 34 centimetres
// on the input window, its conversion on the output window, and the skin's own path and credits with a
// sample date on the preferences window's "General" page.
#pragma once

#include <filesystem>
#include <string>

#include "base/result.h"

namespace kuc::kcs {

enum class PreviewWindow { Input, Output, Preferences };

Result<bool, std::string> PreviewSkin(const std::filesystem::path& skin, PreviewWindow window,
                                      const std::filesystem::path& picture);

}  // namespace kuc::kcs
