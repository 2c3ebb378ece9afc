/*
 * Turns the bytes of a help page into UTF-8 and names the anchors of its topics. A byte order mark
 * settles the encoding first, then a declaration, then a check of the whole page for valid UTF-8,
 * with Windows-1252 as the last resort. A recognised declaration is followed without checking the
 * bytes against it, while an unknown encoding name counts as no declaration.
 */
#include "platform/help/help_text.h"

#include <cctype>
#include <optional>

#include "platform/codepage/cp1252.h"

namespace kuc::help {
namespace {

enum class Encoding { Utf8, Windows1252 };

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kDeclarationWindow = 1024;

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes from 0x80 up can be as plain char.
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// The encoding named after the first "charset=" of the page's head, if it is one we know.
std::optional<Encoding> DeclaredEncoding(std::string_view bytes) {
  const std::string head = Lowered(bytes.substr(0, kDeclarationWindow));
  const std::size_t at = head.find("charset=");
  if (at == std::string::npos) return std::nullopt;
  // 8 is the length of "charset=". In charset="utf-8" the opening quote is skipped and the name
  // runs up to the closing one.
  std::size_t from = at + 8;
  while (from < head.size() && (head[from] == '"' || head[from] == '\'' || head[from] == ' ')) ++from;
  std::size_t to = from;
  while (to < head.size() &&
         (std::isalnum(static_cast<unsigned char>(head[to])) || head[to] == '-' || head[to] == '_')) {
    ++to;
  }
  const std::string_view name = std::string_view(head).substr(from, to - from);
  if (name == "utf-8" || name == "utf8") return Encoding::Utf8;
  if (name == "windows-1252" || name == "cp1252" || name == "iso-8859-1" || name == "latin1" || name == "us-ascii" ||
      name == "ascii") {
    return Encoding::Windows1252;
  }
  return std::nullopt;
}

// The length of the UTF-8 sequence that starts at bytes[at], or 0 when none does (overlong forms,
// surrogates and values above U+10FFFF are not UTF-8).
std::size_t SequenceLength(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // low and high bound the second byte only; later bytes may take the full range 0x80 to 0xBF.
  unsigned low = 0x80;
  unsigned high = 0xBF;
  // 0xC0 and 0xC1 are left out, as they could only begin overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The narrowed bounds shut out the forbidden values: E0 80 80 is overlong, and ED A0 80 would
    // be a surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    // F4 90 80 80 would lie just above U+10FFFF.
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the page is not valid, and the loop below must not read past
  // the end.
  if (at + length > bytes.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned next = byte(at + i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

bool IsUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = SequenceLength(bytes, at);
    if (length == 0) return false;
    // Stepping by whole sequences keeps at on a first byte, so a stray continuation byte is found
    // there and refused.
    at += length;
  }
  return true;
}

}  // namespace

std::string TopicAnchor(int context) {
  return context < 1 ? std::string(kContentsAnchor) : "context-" + std::to_string(context);
}

std::string HelpTextToUtf8(std::string_view bytes) {
  // The mark outranks any declaration, so a page that starts with it is not searched for one.
  if (bytes.starts_with(kByteOrderMark)) return std::string(bytes.substr(kByteOrderMark.size()));
  const std::optional<Encoding> declared = DeclaredEncoding(bytes);
  const Encoding encoding = declared ? *declared : (IsUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252);
  return encoding == Encoding::Utf8 ? std::string(bytes) : codepage::Cp1252ToUtf8(bytes);
}

}  // namespace kuc::help
