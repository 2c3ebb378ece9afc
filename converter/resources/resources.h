// The pictures built into the converter, by their resource names: "ColSpinUp", "ColSpinDown", and the
// About window's picture and buttons and the program icon. A name is looked up, in lower case, as a BMP
// file and then as a PNG file among the compiled resources.
#pragma once

#include <string_view>

#include "platform/ui/bitmap.h"

namespace kuc::resources {

// The bitmap of a built-in resource; an empty bitmap for an unknown name.
ui::TBitmap Bitmap(std::string_view name);

}  // namespace kuc::resources
