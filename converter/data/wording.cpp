#include "converter/data/wording.h"

#include "converter/data/number_format.h"

namespace kuc::data {

void AppendPlural(std::string& text, std::string_view name, long double number) {
  const bool one = number == 1.0L;
  if (const std::size_t bar = name.find('|'); bar != std::string_view::npos) {
    text += one ? name.substr(0, bar) : name.substr(bar + 1);
    return;
  }
  const std::size_t marker = name.find("(s)");
  if (marker == std::string_view::npos) {
    text += name;
    return;
  }
  text += name.substr(0, marker);
  if (!one) text += 's';
  text += name.substr(marker + 3);
}

std::string Plural(std::string_view name, long double number) {
  std::string text;
  AppendPlural(text, name, number);
  return text;
}

std::string ReplaceStr(std::string_view oldText, std::string_view newText, std::string_view source) {
  if (newText.find(oldText) != std::string_view::npos) return std::string(source);
  if (oldText.size() == 1) {
    // A one-character text cannot form again from a replacement that lacks it: one pass does it all.
    std::string text;
    text.reserve(source.size() + newText.size() * 2);
    for (const char c : source) {
      if (c == oldText[0]) {
        text += newText;
      } else {
        text += c;
      }
    }
    return text;
  }
  std::string text(source);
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
  return "The " + category + " " + FormatTypedNumber(quantity, decimalSeparator) + " " + Plural(unitName, quantity) +
         " can also be expressed as the following:-";
}

std::string ClipboardText(std::string_view resultLine) {
  const std::size_t bar = resultLine.find('|');
  const std::string_view value = bar == std::string_view::npos ? std::string_view() : resultLine.substr(bar + 1);
  const std::size_t marker = value.find('_');
  if (marker == std::string_view::npos) return std::string(value);
  return std::string(value.substr(0, marker)) + " " + std::string(resultLine.substr(0, bar));
}

}  // namespace kuc::data
