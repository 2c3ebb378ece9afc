#include "converter/update/proxy_text.h"

namespace kuc::update {
namespace {

// The run-time library's Trim: spaces and control characters at both ends go.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

bool NamesAProxy(std::string_view proxyText) { return Trimmed(proxyText).size() >= 2; }

}  // namespace kuc::update
