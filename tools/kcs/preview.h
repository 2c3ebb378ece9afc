// kcs preview: a window of the converter painted with a skin, offscreen, as a PNG picture, so that a
// skin's author sees the work without installing it. The windows show sample content: 34 centimetres
// on the input window, its conversion on the output window (with the data file beside the skin,
// datafile.kcd, when it holds lengths in centimetres, as the program shows it; else a few lengths), and the skin's own
// path and credits with a sample date on the preferences window's "General" page, and the sample proxy on its
// "Advanced" page. Inactive, a window shows its inactive title strip, as while another program is active.
#pragma once

#include <filesystem>
#include <string>

#include "platform/base/result.h"

namespace kuc::kcs {

enum class PreviewWindow { Input, Output, Preferences, Advanced };

Result<bool, std::string> PreviewSkin(const std::filesystem::path& skin, PreviewWindow window, bool inactive,
                                      const std::filesystem::path& picture);

}  // namespace kuc::kcs
