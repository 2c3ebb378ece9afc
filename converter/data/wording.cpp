#include "data/wording.h"

#include "data/number_format.h"

namespace kuc::data {

std::string Plural(std::string_view name, long double number) {
  const bool one = number == 1.0L;
  if (const std::size_t bar = name.find('|'); bar != std::string_view::npos) {
    return std::string(one ? name.substr(0, bar) : name.substr(bar + 1));
  }
  std::string result(name);
  if (const std::size_t marker = result.find("(s)"); marker != std::string::npos) {
    result.replace(marker, 3, one ? "" : "s");
  }
  return result;
}

std::string ReplaceStr(std::string_view oldText, std::string_view newText, std::string_view source) {
  std::string text(source);
  if (newText.find(oldText) != std::string_view::npos) return text;
  // Text before an occurrence cannot hold another one, so each search may resume just before the last
  // replacement, where the replacement and what precedes it could form a new occurrence.
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(oldText, from)) != std::string::npos;) {
    text.replace(at, oldText.size(), newText);
    from = at >= oldText.size() - 1 ? at - (oldText.size() - 1) : 0;
  }
  return text;
}

std::string ResultSentence(std::string_view categoryName, double quantity, std::string_view unitName,
                           char decimalSeparator) {
  std::string category(categoryName);
  for (char& c : category) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return "The " + category + " " + FormatNumber(quantity, kSentencePattern, decimalSeparator) + " " +
         Plural(unitName, quantity) + " can also be expressed as the following:-";
}

std::string ClipboardText(std::string_view resultLine) {
  const std::size_t bar = resultLine.find('|');
  const std::string_view value = bar == std::string_view::npos ? std::string_view() : resultLine.substr(bar + 1);
  const std::size_t marker = value.find('_');
  if (marker == std::string_view::npos) return std::string(value);
  return std::string(value.substr(0, marker)) + " " + std::string(resultLine.substr(0, bar));
}

}  // namespace kuc::data
