#include "tools/kuc/question.h"

#include <algorithm>
#include <limits>

#include "converter/data/wording.h"
#include "platform/files/case_fold.h"
#include "tools/kuc/blank.h"
#include "tools/kuc/name_match.h"
#include "tools/kuc/quantity_expression.h"

namespace kuc::tool {
namespace {

constexpr int kNoRank = std::numeric_limits<int>::max();

bool IsMark(char c) { return c == '\'' || c == '"'; }

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

bool ArrowAt(std::string_view text, std::size_t at) { return text.substr(at, 2) == "->"; }

// The text with the blanks at its ends dropped and each run of blanks inside it made one blank.
std::string Normalized(std::string_view text) {
  std::string normal;
  normal.reserve(text.size());
  for (const char c : text) {
    if (!IsBlank(c)) {
      normal += c;
    } else if (!normal.empty() && normal.back() != ' ') {
      normal += ' ';
    }
  }
  if (!normal.empty() && normal.back() == ' ') normal.pop_back();
  return normal;
}

// What a text names, as typed.
struct Named {
  std::string text;
  std::vector<UnitMatch> matches;
};

// A unit name found at a place in the question.
struct Found {
  std::size_t end = 0;
  Named named;
};

// "a" and "b", or "a", "b" and "c".
std::string QuotedList(const std::vector<const Named*>& texts) {
  std::string list;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) list += i + 1 == texts.size() ? " and " : ", ";
    list += "\"" + texts[i]->text + "\"";
  }
  return list;
}

class QuestionReader {
 public:
  QuestionReader(std::string_view text, const UnitIndex& index, std::span<const ReciprocalPair> reciprocals,
                 char separator)
      : text_(text), end_(EndOf(text)), index_(index), reciprocals_(reciprocals), separator_(separator) {}

  Result<Question, Refusal> Read() {
    if (text_.size() > kLongestQuestion) {
      return Fail(
          Refusal{kUsageError, "a question is at most " + std::to_string(kLongestQuestion) + " characters", {}, {}});
    }
    std::size_t at = SkipBlanks(text_, 0);
    if (!BeginsQuantity(text_, at, separator_) || ArrowAt(text_, at)) {
      return Fail(Refusal{kUsageError, "a question begins with a quantity (34 cm in)", {}, at + 1});
    }
    std::vector<Named> parts;
    std::vector<QuestionPart> quantities;
    while (true) {
      const Result<Quantity, ExpressionError> quantity = ReadQuantity(text_, at, separator_);
      if (!quantity) return Fail(Refusal{kUsageError, quantity.error().message, {}, quantity.error().column});
      const std::size_t quantityBegin = SkipBlanks(text_, at);
      const std::string quantityText = Normalized(text_.substr(quantityBegin, quantity->end - quantityBegin));
      at = SkipBlanks(text_, quantity->end);
      if (at >= end_) {
        return Fail(Refusal{kUsageError, "a unit is expected after the quantity " + quantityText, {}, at + 1});
      }
      if (text_[at] == ')') {
        return Fail(
            Refusal{kUsageError, "the \")\" at column " + std::to_string(at + 1) + " closes no \"(\"", {}, at + 1});
      }
      std::optional<Found> unit = UnitAt(at);
      if (!unit) return Fail(UnknownPartUnit(at));
      parts.push_back(std::move(unit->named));
      quantities.push_back({quantity->value, quantityText, 0});
      at = SkipBlanks(text_, unit->end);
      if (at >= end_ || ArrowAt(text_, at) || !BeginsQuantity(text_, at, separator_)) break;
    }
    std::optional<Named> target;
    if (at < end_) {
      Result<Named, Refusal> found = Target(at);
      if (!found) return Fail(found.error());
      target = std::move(*found);
    }
    return Resolve(parts, target, std::move(quantities));
  }

 private:
  static std::size_t EndOf(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) --end;
    return end;
  }

  // The longest unit name beginning at `at` and ending at the end of the question, before a blank or
  // before "->"; a mark is a name of its own.
  std::optional<Found> UnitAt(std::size_t at) const {
    if (IsMark(text_[at])) {
      std::vector<UnitMatch> matches = index_.Find(text_.substr(at, 1));
      if (matches.empty()) return std::nullopt;
      return Found{at + 1, {std::string(text_.substr(at, 1)), std::move(matches)}};
    }
    std::vector<std::size_t> ends;
    std::size_t length = 0;  // of the name so far, its blanks made one
    for (std::size_t e = at; e < end_ && length <= index_.LongestName(); ++e) {
      if (e > at && (IsBlank(text_[e]) || ArrowAt(text_, e)) && !IsBlank(text_[e - 1])) ends.push_back(e);
      if (!IsBlank(text_[e]) || !IsBlank(text_[e - 1])) ++length;
    }
    if (length <= index_.LongestName()) ends.push_back(end_);
    for (auto e = ends.rbegin(); e != ends.rend(); ++e) {
      std::string name = Normalized(text_.substr(at, *e - at));
      std::vector<UnitMatch> matches = index_.Find(name);
      if (!matches.empty()) return Found{*e, {std::move(name), std::move(matches)}};
    }
    return std::nullopt;
  }

  // The unit to show, from `at` to the end: a name, or "to", "in", "into" or "->" and a name.
  Result<Named, Refusal> Target(std::size_t at) const {
    const std::string rest = Normalized(text_.substr(at, end_ - at));
    std::vector<UnitMatch> matches = index_.Find(rest);
    if (!matches.empty()) return Named{rest, std::move(matches)};
    const std::optional<std::size_t> after = AfterConnector(at);
    if (!after) return Fail(UnknownUnit(rest));
    if (*after >= end_) {
      return Fail(Refusal{
          kUsageError, "a unit is expected after \"" + Normalized(text_.substr(at, end_ - at)) + "\"", {}, end_ + 1});
    }
    std::string name = Normalized(text_.substr(*after, end_ - *after));
    matches = index_.Find(name);
    if (matches.empty()) return Fail(UnknownUnit(name));
    return Named{std::move(name), std::move(matches)};
  }

  // Whether the words from `at` to the end name a unit to show.
  bool NamesTarget(std::size_t at) const {
    if (!index_.Find(Normalized(text_.substr(at, end_ - at))).empty()) return true;
    const std::optional<std::size_t> after = AfterConnector(at);
    return after && *after < end_ && !index_.Find(Normalized(text_.substr(*after, end_ - *after))).empty();
  }

  // Where the unit after a connector at `at` begins (the end, when none follows); nothing when no
  // connector stands there.
  std::optional<std::size_t> AfterConnector(std::size_t at) const {
    if (ArrowAt(text_, at)) return SkipBlanks(text_, at + 2);
    for (const std::string_view word : {"to", "in", "into"}) {
      const std::string_view typed = text_.substr(at, word.size());
      const std::size_t after = at + word.size();
      if (files::EqualsIgnoringCase(typed, word) && (after >= end_ || IsBlank(text_[after]) || ArrowAt(text_, after))) {
        return SkipBlanks(text_, after);
      }
    }
    return std::nullopt;
  }

  // "unknown unit "X"; did you mean "a" or "b"?"
  Refusal UnknownUnit(std::string_view typed) const {
    Refusal refusal{kUsageError, "unknown unit \"" + std::string(typed) + "\"", {}, {}};
    std::vector<std::string> nearest;
    for (const std::uint32_t unit : index_.Nearest(typed)) {
      nearest.push_back(data::Plural(index_.Catalog().NameOf(index_.Catalog().units[unit]), 2));
    }
    refusal.message += Suggestion(nearest, "; kuc categories and kuc units CATEGORY list them");
    return refusal;
  }

  // No unit name begins at `at`: the unknown name is taken to run up to the next quantity, or up to a
  // unit to show that ends the question ("1 cubic furlong m3": "cubic furlong"), else to the end.
  Refusal UnknownPartUnit(std::size_t at) const {
    for (std::size_t word = at + 1; word < end_; ++word) {
      if (!IsBlank(text_[word - 1]) || IsBlank(text_[word])) continue;
      if ((BeginsQuantity(text_, word, separator_) && !ArrowAt(text_, word)) || NamesTarget(word)) {
        return UnknownUnit(Normalized(text_.substr(at, word - at)));
      }
    }
    return UnknownUnit(Normalized(text_.substr(at, end_ - at)));
  }

  std::uint32_t CategoryOf(const UnitMatch& match) const { return index_.Catalog().units[match.unit].category; }

  // The best rank at which the text names a unit of the category.
  int RankIn(const Named& named, std::uint32_t category) const {
    int best = kNoRank;
    for (const UnitMatch& match : named.matches) {
      if (CategoryOf(match) == category) best = std::min(best, match.rank);
    }
    return best;
  }

  // The units the text names at that rank in the category (or at its overall best rank, for none).
  std::vector<std::uint32_t> UnitsAt(const Named& named, std::optional<std::uint32_t> category) const {
    int best = kNoRank;
    for (const UnitMatch& match : named.matches) {
      if (!category || CategoryOf(match) == *category) best = std::min(best, match.rank);
    }
    std::vector<std::uint32_t> units;
    for (const UnitMatch& match : named.matches) {
      if ((!category || CategoryOf(match) == *category) && match.rank == best) units.push_back(match.unit);
    }
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
    return units;
  }

  // The category marked as the reciprocal of the category, if any.
  std::optional<std::pair<std::uint32_t, const ReciprocalPair*>> ReciprocalOf(std::uint32_t category) const {
    const std::vector<std::string_view>& names = index_.Catalog().categories;
    for (const ReciprocalPair& pair : reciprocals_) {
      if (pair.category != names[category]) continue;
      const auto other = std::find(names.begin(), names.end(), pair.reciprocal);
      if (other != names.end()) return std::pair{static_cast<std::uint32_t>(other - names.begin()), &pair};
    }
    return std::nullopt;
  }

  Refusal Ambiguous(const Named& named, const std::vector<std::uint32_t>& units) const {
    Refusal refusal{kUsageError, "\"" + named.text + "\" may be any of:", {}, {}};
    for (const std::uint32_t unit : units) refusal.candidates.push_back(index_.Described(unit));
    return refusal;
  }

  struct Choice {
    std::uint32_t category = 0;
    int score = kNoRank;
    std::optional<std::pair<std::uint32_t, const ReciprocalPair*>> reciprocal;  // where the target is
  };

  Result<Question, Refusal> Resolve(const std::vector<Named>& parts, const std::optional<Named>& target,
                                    std::vector<QuestionPart> quantities) const {
    // Every category the first part may be in, scored by the ranks at which each text names a unit in it.
    std::vector<Choice> choices;
    for (const UnitMatch& match : parts.front().matches) {
      const std::uint32_t category = CategoryOf(match);
      if (std::any_of(choices.begin(), choices.end(), [&](const Choice& c) { return c.category == category; })) {
        continue;
      }
      Choice choice{category, 0, std::nullopt};
      for (const Named& part : parts) {
        const int rank = RankIn(part, category);
        choice.score = rank == kNoRank || choice.score == kNoRank ? kNoRank : choice.score + rank;
      }
      if (choice.score != kNoRank && target) {
        const int direct = RankIn(*target, category);
        const auto reciprocal = ReciprocalOf(category);
        const int inverted = reciprocal ? RankIn(*target, reciprocal->first) : kNoRank;
        if (inverted < direct) choice.reciprocal = reciprocal;
        const int rank = std::min(direct, inverted);
        choice.score = rank == kNoRank ? kNoRank : choice.score + rank;
      }
      if (choice.score != kNoRank) choices.push_back(choice);
    }

    std::vector<const Named*> texts;
    for (const Named& part : parts) texts.push_back(&part);
    if (target) texts.push_back(&*target);
    if (choices.empty()) {
      Refusal refusal{kUsageError, QuotedList(texts) + " are not of one category:", {}, {}};
      for (const Named* named : texts) {
        for (const std::uint32_t unit : UnitsAt(*named, std::nullopt))
          refusal.candidates.push_back(index_.Described(unit));
      }
      return Fail(refusal);
    }
    const int best = std::min_element(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) {
                       return a.score < b.score;
                     })->score;
    std::erase_if(choices, [&](const Choice& c) { return c.score != best; });
    const auto categoryOfText = [&](const Choice& choice, std::size_t text) {
      return text == parts.size() && choice.reciprocal ? choice.reciprocal->first : choice.category;
    };
    if (choices.size() > 1) {
      // The first text that names different units in the categories left open.
      for (std::size_t t = 0; t < texts.size(); ++t) {
        std::vector<std::uint32_t> units;
        for (const Choice& choice : choices) {
          for (const std::uint32_t unit : UnitsAt(*texts[t], categoryOfText(choice, t))) units.push_back(unit);
        }
        std::sort(units.begin(), units.end());
        units.erase(std::unique(units.begin(), units.end()), units.end());
        if (units.size() > 1) return Fail(Ambiguous(*texts[t], units));
      }
    }
    const Choice& chosen = choices.front();
    Question question;
    for (std::size_t t = 0; t < texts.size(); ++t) {
      const std::vector<std::uint32_t> units = UnitsAt(*texts[t], categoryOfText(chosen, t));
      if (units.size() > 1) return Fail(Ambiguous(*texts[t], units));
      if (t < parts.size()) {
        quantities[t].unit = units.front();
      } else {
        question.target = units.front();
      }
    }
    question.reciprocal = chosen.reciprocal ? chosen.reciprocal->second : nullptr;
    question.parts = std::move(quantities);
    return question;
  }

  std::string_view text_;
  std::size_t end_;
  const UnitIndex& index_;
  std::span<const ReciprocalPair> reciprocals_;
  char separator_;
};

}  // namespace

Result<Question, Refusal> ReadQuestion(std::string_view text, const UnitIndex& index,
                                       std::span<const ReciprocalPair> reciprocals, char decimalSeparator) {
  return QuestionReader(text, index, reciprocals, decimalSeparator).Read();
}

bool IsQuestion(std::string_view text, char decimalSeparator) {
  const std::size_t at = SkipBlanks(text, 0);
  return BeginsQuantity(text, at, decimalSeparator) && !ArrowAt(text, at);
}

}  // namespace kuc::tool
