// Fuzz target: the texts a field is given by pasting, as the window layer reads them: a multi-line
// field's lines (written back and read again, they stay the same lines) and the spin field's whole
// number (the same as the C library reads from the same digits).
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ui/multi_line_edit.h"
#include "platform/ui/spin_edit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = kuc::ui::LinesOf(text);
  if (kuc::ui::LinesOf(kuc::ui::TextOfLines(lines)) != lines) std::abort();
  for (const std::string& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
  }

  const std::optional<int> number = kuc::ui::WholeNumberOf(text);
  if (number) {
    if (text.find_first_not_of(" +-0123456789") != std::string::npos) std::abort();
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value != *number) std::abort();
  }
  return 0;
}
