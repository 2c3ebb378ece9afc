// Fuzz target: the help file's decoding takes any bytes. It drops nothing but a byte order mark, so the
// text it gives is never shorter than the bytes less three.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/help/help_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = kuc::help::HelpTextToUtf8(bytes);
  if (text.size() + 3 < size) __builtin_trap();
  return 0;
}
