/*
 * Works out what the typed line could become by testing its text as a case-blind prefix of the
 * names handed in. IsQuestion splits the work: a line that is no question completes to a command
 * word or, after "units", to a category, while a question completes to a unit. CommonBeginning
 * then reduces several candidates to the text they share. Nothing is kept between calls.
 */
#include "tools/kuc/completion.h"

#include <algorithm>

#include "platform/files/case_fold.h"
#include "tools/kuc/blank.h"
#include "tools/kuc/quantity_expression.h"
#include "tools/kuc/question.h"

namespace kuc::tool {
namespace {

bool BeginsWith(std::string_view name, std::string_view typed) {
  return name.size() >= typed.size() && files::EqualsIgnoringCase(name.substr(0, typed.size()), typed);
}

std::vector<std::string> Beginning(const std::vector<std::string>& names, std::string_view typed) {
  std::vector<std::string> found;
  for (const std::string& name : names) {
    if (BeginsWith(name, typed)) found.push_back(name);
  }
  return found;
}

}  // namespace

Completion CompleteLine(std::string_view line, const std::vector<std::string>& unitNames,
                        const std::vector<std::string>& categoryNames, char decimalSeparator) {
  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  // find_first_of gives npos when no blank follows, and min turns that into the line's end, so
  // wordEnd == line.size() means the first word is still being typed.
  const std::size_t wordEnd = std::min(line.find_first_of(" \t", start), line.size());
  if (!IsQuestion(line, decimalSeparator)) {
    if (wordEnd == line.size()) {
      static const std::vector<std::string> kCommands = {"categories", "units", "help", "quit"};
      return {start, Beginning(kCommands, line.substr(start))};
    }
    if (!files::EqualsIgnoringCase(line.substr(start, wordEnd - start), "units")) return {};
    std::size_t from = wordEnd;
    while (from < line.size() && IsBlank(line[from])) ++from;
    return {from, Beginning(categoryNames, line.substr(from))};
  }
  // The earliest word after the quantity that, with the words after it, begins a unit's name.
  for (std::size_t from = start + 1; from < line.size(); ++from) {
    // Tries run left to right from word starts, so the longest tail wins. In "34 metres centim",
    // "metres centim" is tried at 3 and, if no name begins so, "centim" at 10. A line ending in a
    // blank has no word start there.
    if (!IsBlank(line[from - 1]) || IsBlank(line[from]) || BeginsQuantity(line, from, decimalSeparator)) continue;
    std::vector<std::string> names = Beginning(unitNames, line.substr(from));
    if (!names.empty()) return {from, std::move(names)};
  }
  return {};
}

std::string CommonBeginning(const std::vector<std::string>& names) {
  if (names.empty()) return {};
  std::size_t common = names.front().size();
  for (const std::string& name : names) {
    std::size_t same = 0;
    // common can shrink but not grow, which keeps the index inside the first name. "metres" and
    // "Metric tons" agree for four letters and give "metr".
    while (same < common && same < name.size() && files::FoldCase(name[same]) == files::FoldCase(names.front()[same])) {
      ++same;
    }
    common = same;
  }
  return names.front().substr(0, common);
}

}  // namespace kuc::tool
