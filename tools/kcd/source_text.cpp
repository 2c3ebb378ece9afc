/*
 * Turns the readable source text into checked records, and the records of a data file back into
 * such text. ParseSource hands the text to a SourceParser, which reads it line by line into
 * source_; a unit joins the category named last before it. Checks that need the whole source run
 * after the last line, and the first error ends the work. ToImage then takes over what a data file
 * holds, and DumpSource writes text from such an image, so aliases, phrases, GNU units expressions
 * and reciprocals do not come back from a dump.
 */
#include "tools/kcd/source_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "converter/data/day_number.h"
#include "platform/files/case_fold.h"
#include "tools/kcd/expression.h"
#include "tools/source_tokens/source_tokens.h"

namespace kuc::kcd {
namespace {

using tools::Comments;
using tools::Cp1252Of;
using tools::Token;

// The whole token must be the number: "12x" stops the reading at x and gives nothing.
// std::from_chars takes neither a leading blank nor a plus sign, and a value outside Integer, such
// as 40000 for 16 bits, is refused rather than wrapped.
template <class Integer>
std::optional<Integer> IntegerOf(const Token& token) {
  Integer value{};
  const char* end = token.text.data() + token.text.size();
  const auto read = std::from_chars(token.text.data(), end, value);
  if (token.quoted || read.ec != std::errc() || read.ptr != end) return std::nullopt;
  return value;
}

// A plain number is read straight into Float, so it is rounded once from its decimal text. Other
// unquoted text is evaluated as an expression in long double and then narrowed.
template <class Float>
std::optional<Float> NumberOf(const Token& token) {
  if (token.quoted) return std::nullopt;
  if (IsPlainNumber(token.text)) {
    Float value{};
    const char* end = token.text.data() + token.text.size();
    const auto read = std::from_chars(token.text.data(), end, value);
    if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
    return value;
  }
  const std::optional<long double> value = EvaluateExpression(token.text);
  // The range is tested before the cast, because converting a value beyond Float's range is
  // undefined. A NaN would pass this comparison, so the callers test the result with isfinite as
  // well.
  if (!value || std::fabs(*value) > std::numeric_limits<Float>::max()) return std::nullopt;
  return static_cast<Float>(*value);
}

// Holds the state of one parse: the line being read and the source built so far. Parse moves that
// source out at the end, so a parser serves one text.
class SourceParser {
 public:
  explicit SourceParser(std::string_view fileName) : fileName_(fileName) {}

  // Statements return their message without a place, and the file name and line are put before it
  // here. The checks after the loop name the place themselves, from the line numbers stored in
  // categories and units.
  Result<DataSource, std::string> Parse(std::string_view text) {
    int lineNumber = 0;
    // The loop runs for start == text.size() too, so an empty text still counts as one empty line.
    // In "a\nb" the lines start at 0 and 2; the last ends at 3, and start 4 ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
      // Without a further line end find gives npos, which the minimum turns into the end of the
      // text.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      ++lineNumber;
      line_ = lineNumber;
      if (std::optional<std::string> error = Statement(text.substr(start, end - start))) {
        return Fail(Where(line_) + *error);
      }
      start = end + 1;
    }
    // The layout goes first: it limits the source to 255 categories of 255 units, which bounds the
    // pairwise comparisons of CheckNames.
    if (std::optional<std::string> error = CheckLayout()) return Fail(*error);
    if (std::optional<std::string> error = CheckNames()) return Fail(*error);
    if (std::optional<std::string> error = CheckAliases()) return Fail(*error);
    if (std::optional<std::string> error = CheckReciprocals()) return Fail(*error);
    return std::move(source_);
  }

 private:
  std::string Where(int line) const { return std::string(fileName_) + ":" + std::to_string(line) + ": "; }

  // Handles one line; nothing in the result means success. A line without tokens is skipped, and a
  // quoted first word is refused even if it spells a keyword.
  std::optional<std::string> Statement(std::string_view line) {
    Result<std::vector<Token>, std::string> tokens = tools::Tokenize(line, Comments::Anywhere);
    if (!tokens) return tokens.error();
    if (tokens->empty()) return std::nullopt;
    const std::string& keyword = tokens->front().text;
    if (tokens->front().quoted) return "a statement begins with a keyword";
    if (keyword == "version") return Version(*tokens);
    if (keyword == "updated") return Updated(*tokens);
    if (keyword == "category") return Category(*tokens);
    if (keyword == "unit") return Unit(*tokens);
    return "unknown keyword \"" + keyword + "\"";
  }

  // The length is measured after the conversion to Windows-1252, so it counts bytes as they are
  // stored.
  std::optional<std::string> Version(const std::vector<Token>& tokens) {
    if (tokens.size() != 2 || !tokens[1].quoted) return "version takes one string of two characters";
    const Result<std::string, std::string> text = Cp1252Of(tokens[1]);
    if (!text || text->size() != 2) return "version takes one string of two characters";
    // The first character becomes the high byte: "10" is 0x31 and 0x30 and gives 0x3130. Without
    // the unsigned char casts a character above 0x7F could be negative and spoil the bits around
    // it. DumpSource takes the number apart in the same order.
    source_.version = static_cast<std::uint16_t>((static_cast<unsigned char>((*text)[0]) << 8) |
                                                 static_cast<unsigned char>((*text)[1]));
    return std::nullopt;
  }

  // A single unquoted plain number stands for the day number itself. Other values go to
  // DayNumberOf as a date, with an empty time when none is given.
  std::optional<std::string> Updated(const std::vector<Token>& tokens) {
    if (tokens.size() == 2 && IsPlainNumber(tokens[1].text) && !tokens[1].quoted) {
      std::from_chars(tokens[1].text.data(), tokens[1].text.data() + tokens[1].text.size(), source_.updated);
      if (std::isfinite(source_.updated)) return std::nullopt;
    }
    if (tokens.size() == 2 || tokens.size() == 3) {
      const std::optional<double> day = data::DayNumberOf(tokens[1].text, tokens.size() == 3 ? tokens[2].text : "");
      if (day) {
        source_.updated = *day;
        return std::nullopt;
      }
    }
    return "updated takes a date YYYY-MM-DD with an optional time HH:MM:SS, or a day number";
  }

  // Two tokens are the bare form; six are the form with a partner: category "A" reciprocal "B"
  // product 100. The category is added after its last test, so a refused line leaves source_ as it
  // was.
  std::optional<std::string> Category(const std::vector<Token>& tokens) {
    if ((tokens.size() != 2 && tokens.size() != 6) || !tokens[1].quoted) {
      return "category takes its name as one string, then optionally reciprocal \"NAME\" product NUMBER";
    }
    Result<std::string, std::string> name = Cp1252Of(tokens[1]);
    if (!name) return name.error();
    // Measured in Windows-1252 bytes, one fewer than the width of the name's field.
    if (name->size() > data::kCategoryNameWidth - 1) return "a category name is at most 99 bytes";
    SourceCategory category{std::move(*name), {}, {}, 0, line_};
    if (tokens.size() == 6) {
      if (tokens[2].quoted || tokens[2].text != "reciprocal" || !tokens[3].quoted || tokens[4].quoted ||
          tokens[4].text != "product") {
        return "category takes its name as one string, then optionally reciprocal \"NAME\" product NUMBER";
      }
      Result<std::string, std::string> other = Cp1252Of(tokens[3]);
      if (!other) return other.error();
      const std::optional<double> product = NumberOf<double>(tokens[5]);
      // Written as !(x > 0) rather than x <= 0, so that a NaN is refused as well.
      if (!product || !(*product > 0) || !std::isfinite(*product)) {
        return "the reciprocal product must be a positive finite number";
      }
      // The partner is kept by name because it may stand further down in the source;
      // CheckReciprocals looks it up once all categories are read.
      category.reciprocal = std::move(*other);
      category.reciprocalProduct = *product;
    }
    source_.categories.push_back(std::move(category));
    return std::nullopt;
  }

  // Reads the name, collects the remaining tokens as pairs of key and value, and lets UnitKeys and
  // CheckUnit judge them. The unit joins the last category when both agree, which is why a
  // category must come first.
  std::optional<std::string> Unit(const std::vector<Token>& tokens) {
    if (source_.categories.empty()) return "a unit before the first category";
    if (tokens.size() < 2 || !tokens[1].quoted) return "unit takes its name as a string first";
    SourceUnit unit;
    unit.line = line_;
    // The default must stand before UnitKeys runs, which overwrites it when a pattern is given.
    // DumpSource leaves out exactly this pattern, so the two have to stay the same.
    unit.record.pattern = "@";
    Result<std::string, std::string> name = Cp1252Of(tokens[1]);
    if (!name) return name.error();
    unit.record.name = std::move(*name);

    // Gathered first, so that a repeated key is noticed and the order of keys on the line makes no
    // difference. The map yields them sorted by name, so aliases are added before phrases.
    std::map<std::string, Token> keys;
    for (std::size_t i = 2; i < tokens.size(); i += 2) {
      if (tokens[i].quoted) return "a key is expected where " + tokens[i].text + " stands";
      // Keys stand at even places from 2 on. With five tokens the key at 4 would need a value at
      // 5, which does not exist.
      if (i + 1 >= tokens.size()) return "the key " + tokens[i].text + " has no value";
      if (!keys.emplace(tokens[i].text, tokens[i + 1]).second) return "the key " + tokens[i].text + " is repeated";
    }
    if (std::optional<std::string> error = UnitKeys(keys, unit)) return error;
    if (std::optional<std::string> error = CheckUnit(unit.record)) return error;
    source_.categories.back().units.push_back(std::move(unit));
    return std::nullopt;
  }

  // Fills the unit from its keys; a key that is absent leaves the default in place. The factor is
  // the one key without a default.
  static std::optional<std::string> UnitKeys(std::map<std::string, Token>& keys, SourceUnit& unit) {
    data::UnitRecord& record = unit.record;
    if (!keys.contains("factor")) return "a unit needs a factor";
    for (const auto& [key, value] : keys) {
      if (key == "factor") {
        const std::optional<double> factor = NumberOf<double>(value);
        // A factor of zero would turn each reading of the unit into nothing, and could not be
        // divided by.
        if (!factor || *factor == 0 || !std::isfinite(*factor)) return "the factor must be a non-zero finite number";
        record.factor = *factor;
      } else if (key == "offset") {
        const std::optional<float> offset = NumberOf<float>(value);
        // Offsets are held as float, so a number that fits a double but not a float is refused
        // here.
        if (!offset || !std::isfinite(*offset)) return "the offset must be a finite 32-bit number";
        record.offset = *offset;
      } else if (key == "pattern" || key == "units") {
        if (!value.quoted) return "the " + key + " is a string";
        Result<std::string, std::string> text = Cp1252Of(value);
        if (!text) return text.error();
        (key == "pattern" ? record.pattern : unit.gnuUnits) = std::move(*text);
      } else if (key == "aliases" || key == "weakaliases") {
        if (!value.quoted) return "the " + key + " are one string, separated by blanks";
        Result<std::string, std::string> text = Cp1252Of(value);
        if (!text) return text.error();
        std::vector<std::string> aliases = Split(*text, ' ');
        if (aliases.empty()) return "the " + key + " string names no alias";
        // Aliases and phrases share one list, so CheckAliases finds a phrase that repeats an
        // alias; weak aliases have a list of their own.
        std::vector<std::string>& list = key == "aliases" ? unit.aliases : unit.weakAliases;
        list.insert(list.end(), aliases.begin(), aliases.end());
      } else if (key == "phrases") {
        if (!value.quoted) return "the phrases are one string, separated by commas";
        Result<std::string, std::string> text = Cp1252Of(value);
        if (!text) return text.error();
        // A phrase may hold blanks, which separate the entries of "aliases"; commas do that work
        // here.
        const std::vector<std::string> phrases = PhrasesOf(*text);
        if (phrases.empty()) return "the phrases string names no phrase";
        unit.aliases.insert(unit.aliases.end(), phrases.begin(), phrases.end());
      } else if (key == "subunits") {
        const std::optional<std::int16_t> subUnits = IntegerOf<std::int16_t>(value);
        if (!subUnits) return "subunits is an integer from -32768 to 32767";
        record.subUnitFactor = *subUnits;
      } else if (key == "min" || key == "max") {
        const std::optional<std::int32_t> limit = IntegerOf<std::int32_t>(value);
        // The shortest eleven-character number is -1000000000, so the lower bound is set just
        // above it. Upwards the type suffices: 2147483647 has ten digits.
        if (!limit || *limit < -999'999'999) return key + " is a 32-bit integer of at most ten characters";
        (key == "min" ? record.minValue : record.maxValue) = *limit;
      } else {
        return "unknown key " + key;
      }
    }
    return std::nullopt;
  }

  // Checks what the record's fields can hold, in Windows-1252 bytes after conversion. It runs
  // after UnitKeys, so it sees the final pattern, given or default.
  static std::optional<std::string> CheckUnit(const data::UnitRecord& record) {
    if (record.name.size() > data::kUnitNameWidth - 1) return "a unit name is at most 49 bytes";
    if (record.pattern.size() > data::kPatternWidth - 1) return "a pattern is at most 39 bytes";
    if (record.name.find('_') != std::string::npos || record.pattern.find('_') != std::string::npos) {
      return "a name or pattern holds \"_\", the number end marker";
    }
    // One bar is allowed: "a|b" passes and "a|b|c" does not. The second search starts behind the
    // first bar, so it runs only when there is one.
    const std::size_t bar = record.name.find('|');
    if (bar != std::string::npos && record.name.find('|', bar + 1) != std::string::npos) {
      return "a name holds \"|\" more than once";
    }
    return std::nullopt;
  }

  // The non-empty parts of the text between the separators.
  static std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at <= text.size();) {
      const std::size_t end = std::min(text.find(separator, at), text.size());
      // Neighbouring separators enclose an empty part, which is dropped: "a  b" gives "a" and "b".
      // A text of separators alone gives an empty list, which the callers report.
      if (end > at) parts.emplace_back(text.substr(at, end - at));
      at = end + 1;
    }
    return parts;
  }

  // "sq ft, square ft": each phrase with its words separated by single blanks.
  static std::vector<std::string> PhrasesOf(std::string_view text) {
    std::vector<std::string> phrases;
    for (const std::string& part : Split(text, ',')) {
      std::string phrase;
      // Splitting at blanks and joining again trims and evens out a phrase: "sq  ft, square ft"
      // becomes "sq ft" and "square ft". A part made of blanks stays empty and is left out below.
      for (const std::string& word : Split(part, ' ')) phrase += (phrase.empty() ? "" : " ") + word;
      if (!phrase.empty()) phrases.push_back(std::move(phrase));
    }
    return phrases;
  }

  // Every category's name is its own, and so is every unit's name within its category, without regard to
  // case: the readers, the window's lists and kuc find a name by the first that matches it, so a second
  // one could never be chosen.
  std::optional<std::string> CheckNames() const {
    // Each name is compared with those before it, so the error stands at the later line and points
    // to the earlier one. With at most 255 units a category needs no more than 32,385 comparisons.
    for (std::size_t c = 0; c < source_.categories.size(); ++c) {
      const SourceCategory& category = source_.categories[c];
      for (std::size_t earlier = 0; earlier < c; ++earlier) {
        if (files::EqualsIgnoringCase(source_.categories[earlier].name, category.name)) {
          return Where(category.line) + "the category \"" + category.name + "\" is already named on line " +
                 std::to_string(source_.categories[earlier].line);
        }
      }
      for (std::size_t u = 0; u < category.units.size(); ++u) {
        for (std::size_t earlier = 0; earlier < u; ++earlier) {
          if (files::EqualsIgnoringCase(category.units[earlier].record.name, category.units[u].record.name)) {
            return Where(category.units[u].line) + "the unit \"" + category.units[u].record.name +
                   "\" is already in the category, on line " + std::to_string(category.units[earlier].line);
          }
        }
      }
    }
    return std::nullopt;
  }

  // Every alias names one unit only: byte for byte unique in the whole source; so does every weak alias
  // among the weak ones.
  std::optional<std::string> CheckAliases() const {
    // Two separate maps, so the same text may be an alias of one unit and a weak alias of another,
    // as with "F".
    std::map<std::string, int> seen;
    std::map<std::string, int> seenWeak;
    for (const SourceCategory& category : source_.categories) {
      for (const SourceUnit& unit : category.units) {
        for (const auto& [list, already] : {std::pair{&unit.aliases, &seen}, std::pair{&unit.weakAliases, &seenWeak}}) {
          for (const std::string& alias : *list) {
            // emplace leaves an existing entry alone, so at->second is still the line that gave
            // the alias first. An alias written twice for one unit is refused too, with its own
            // line named.
            if (const auto [at, added] = already->emplace(alias, unit.line); !added) {
              return Where(unit.line) + "the alias \"" + alias + "\" is already given on line " +
                     std::to_string(at->second);
            }
          }
        }
      }
    }
    return std::nullopt;
  }

  // Reciprocal categories name each other with the same product, and hold no unit with an offset (a
  // reading that does not start at zero has no reciprocal).
  std::optional<std::string> CheckReciprocals() const {
    // Both partners are visited in turn, so it is enough to check from one side that the other
    // answers to it.
    for (const SourceCategory& category : source_.categories) {
      if (category.reciprocal.empty()) continue;
      // The name must match byte for byte, case included, although CheckNames treats names
      // differing only in case as the same.
      const auto other = std::find_if(source_.categories.begin(), source_.categories.end(),
                                      [&](const SourceCategory& c) { return c.name == category.reciprocal; });
      const std::string where = Where(category.line) + "\"" + category.name + "\": ";
      if (other == source_.categories.end()) return where + "no category is named \"" + category.reciprocal + "\"";
      // CheckNames has already made names unique, so an equal name means that the category found
      // itself.
      if (other->name == category.name) return where + "a category is not its own reciprocal";
      if (other->reciprocal != category.name) {
        return where + "\"" + other->name + "\" does not name it as its reciprocal";
      }
      // Compared exactly: the same text gives the same double on both sides, but 1/3 on one and
      // 0.3333 on the other would be refused.
      if (other->reciprocalProduct != category.reciprocalProduct) {
        return where + "\"" + other->name + "\" gives the reciprocal another product";
      }
      for (const SourceUnit& unit : category.units) {
        if (unit.record.offset != 0) {
          return Where(unit.line) + "a unit of a reciprocal category has no offset";
        }
      }
    }
    return std::nullopt;
  }

  // Follows the order of the file without writing it: the header, then a category record followed
  // by its unit records. The limit applies to the byte where a unit record begins, not to its end.
  std::optional<std::string> CheckLayout() const {
    // Index 255 is the 256th category, the first one too many, so the error names its line.
    if (source_.categories.size() > 255) return Where(source_.categories[255].line) + "more than 255 categories";
    std::size_t position = data::kHeaderSize;
    for (const SourceCategory& category : source_.categories) {
      if (category.units.size() > 255) return Where(category.units[255].line) + "more than 255 units in a category";
      position += data::kCategoryRecordSize;
      for (const SourceUnit& unit : category.units) {
        if (position >= data::kPositionLimit) {
          return Where(unit.line) + "the unit record would begin beyond byte 1,000,000";
        }
        position += data::kUnitRecordSize;
      }
    }
    return std::nullopt;
  }

  // A view, not a copy: the caller's text must outlive the parser. ParseSource's parser is gone
  // before the call returns.
  std::string_view fileName_;
  // The line being read, copied into categories and units as they are made. After the loop it
  // stands at the last line, so the later checks use the copies.
  int line_ = 0;
  DataSource source_;
};

// std::to_chars without a format writes the shortest text that reads back to the same value of its
// type. Float therefore matters: an offset of 0.1f gives "0.1", while widened to double it would
// give a long tail of digits.
template <class Float>
std::string Shortest(Float value) {
  // Ample room, as the shortest text of a double has at most 24 characters, so the result needs no
  // check.
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

}  // namespace

Result<DataSource, std::string> ParseSource(std::string_view text, std::string_view fileName) {
  return SourceParser(fileName).Parse(text);
}

// Copies without checking, as ParseSource has already applied the limits; a source built in
// another way has to keep them itself.
data::DataFileImage ToImage(const DataSource& source) {
  data::DataFileImage image{source.version, source.updated, {}};
  for (const SourceCategory& category : source.categories) {
    data::CategoryRecord record{category.name, {}};
    for (const SourceUnit& unit : category.units) record.units.push_back(unit.record);
    image.categories.push_back(std::move(record));
  }
  return image;
}

// Writes one statement a line, because the parser ends a statement at the line end. Values equal
// to the parser's defaults are left out and return as defaults when the text is read.
std::string DumpSource(const data::DataFileImage& image) {
  std::string text = "# Conversion data, as kcd dump writes it.\n";
  // The high byte first, as Version packs it: 0x3130 is written as "10".
  text += "version " +
          tools::Quoted(std::string{static_cast<char>(image.version >> 8), static_cast<char>(image.version)}) + "\n";
  // A date is easier to read, but not every day number need have one; the number itself is written
  // then, and Updated accepts both forms.
  const std::optional<std::string> date = data::DateTextOf(image.updated);
  text += "updated " + (date ? *date : Shortest(image.updated)) + "\n";
  for (const data::CategoryRecord& category : image.categories) {
    text += "\ncategory " + tools::Quoted(category.name) + "\n";
    for (const data::UnitRecord& unit : category.units) {
      text += "unit " + tools::Quoted(unit.name) + " factor " + Shortest(unit.factor);
      if (unit.pattern != "@") text += " pattern " + tools::Quoted(unit.pattern);
      if (unit.subUnitFactor != 0) text += " subunits " + std::to_string(unit.subUnitFactor);
      // Negative zero equals 0 in a comparison, so signbit is asked as well; otherwise its sign
      // would be lost and the record would not come back the same.
      if (unit.offset != 0 || std::signbit(unit.offset)) text += " offset " + Shortest(unit.offset);
      if (unit.minValue != 0) text += " min " + std::to_string(unit.minValue);
      if (unit.maxValue != 0) text += " max " + std::to_string(unit.maxValue);
      text += "\n";
    }
  }
  return text;
}

}  // namespace kuc::kcd
