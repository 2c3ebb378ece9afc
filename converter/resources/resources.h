// The pictures built into the converter, by their resource names ("ColSpinUp", "ColSpinDown").
#pragma once

#include <string_view>

#include "ui/bitmap.h"

namespace kuc::resources {

// The bitmap of a built-in resource; an empty bitmap for an unknown name.
ui::TBitmap Bitmap(std::string_view name);

}  // namespace kuc::resources
