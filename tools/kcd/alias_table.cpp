/*
 * Turns parsed source data into text that a C++ compiler can read back. Both table builders walk
 * the categories in source order and pass their strings through CppLiteral, so a quote or a
 * backslash in a name cannot end a literal early.
 */
#include "tools/kcd/alias_table.h"

#include <array>
#include <charconv>

namespace kuc::kcd {

std::string CppLiteral(std::string_view bytes) {
  std::string literal = "\"";
  for (const char c : bytes) {
    // Where char is signed, a byte such as 0xE9 would be negative and the shifts below would yield
    // wrong digits. As 233 it splits into 3, 5 and 1, giving \351.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '?') {
      literal += c;
    } else {
      // Three octal digits always: an escape never runs on into the next character.
      const std::array<char, 5> escape{'\\', static_cast<char>('0' + (byte >> 6)),
                                       static_cast<char>('0' + ((byte >> 3) & 7)), static_cast<char>('0' + (byte & 7)),
                                       '\0'};
      literal += escape.data();
    }
  }
  return literal + "\"";
}

std::string AliasTable(const DataSource& source) {
  std::string table = "// Made by kcd aliases from the conversion data source; not to be edited.\n";
  for (const SourceCategory& category : source.categories) {
    for (const SourceUnit& unit : category.units) {
      const std::string named = "{" + CppLiteral(category.name) + ", " + CppLiteral(unit.record.name) + ", ";
      for (const std::string& alias : unit.aliases) table += named + CppLiteral(alias) + "},\n";
      for (const std::string& alias : unit.weakAliases) table += named + CppLiteral(alias) + ", true},\n";
    }
  }
  return table;
}

std::string ReciprocalTable(const DataSource& source) {
  std::string table = "// Made by kcd reciprocals from the conversion data source; not to be edited.\n";
  for (const SourceCategory& category : source.categories) {
    if (category.reciprocal.empty()) continue;
    std::array<char, 64> product{};
    // to_chars writes no terminator, so written.ptr marks the end of the text. It also ignores the
    // locale: a decimal comma would split the initializer.
    const auto written = std::to_chars(product.data(), product.data() + product.size(), category.reciprocalProduct);
    table += "{" + CppLiteral(category.name) + ", " + CppLiteral(category.reciprocal) + ", " +
             std::string(product.data(), written.ptr) + "},\n";
  }
  return table;
}

}  // namespace kuc::kcd
