// Putting one skin image entry on one control (the shared step of every window's ReadSkin).
//
// A picture control takes the entry's place and the bitmap's size (an image aligned to its parent keeps
// filling it); a glyph button takes the place, the glyph, half the glyph's width (rounded down) and its
// height; a bare bitmap takes the picture only. An entry without data borrows the lender's bitmap; where
// there is no lender it is a damaged skin.
#pragma once

#include <string_view>
#include <variant>

#include "converter/controls/glyph_button.h"
#include "converter/skins/skin_file.h"
#include "platform/base/result.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/image.h"

namespace kuc::skins {

using SkinTarget = std::variant<ui::TImage*, controls::TColStyleSpeed*, ui::TBitmap*>;

// Reads the entry at the reader's position (which then stands behind it) and applies it. what names the
// control in a message. A pixel ratio of 2 reads the picture of a skin's companion drawn at twice the
// pixels (skin_companion.h): the control is sized in the window's pixels, half the picture's.
Result<bool, SkinProblem> LoadSkinImage(SkinReader& reader, SkinTarget control, const ui::TBitmap* lender,
                                        std::string_view what, int pixelRatio = 1);

}  // namespace kuc::skins
