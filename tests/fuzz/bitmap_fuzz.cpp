// Fuzz target: loading a bitmap (a skin's pictures are complete BMP files) from any bytes, and writing a
// loaded one back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/ui/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bitmap = kuc::ui::TBitmap::FromBmp(std::span(reinterpret_cast<const std::byte*>(data), size));
  if (!bitmap) return 0;
  if (bitmap->Empty()) std::abort();
  const auto again = kuc::ui::TBitmap::FromBmp(bitmap->ToBmp());
  if (!again || !(*again == *bitmap)) std::abort();
  return 0;
}
