#include "platform/registry/reg_file_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "platform/base/printable.h"
#include "platform/files/case_fold.h"

namespace kuc::registry {
namespace {

using files::EqualsIgnoringCase;
using files::StartsWithIgnoringCase;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Unescape(std::string_view escaped) {
  std::string text;
  text.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] == '\\' && i + 1 < escaped.size()) ++i;
    text += escaped[i];
  }
  return text;
}

// The bytes of a checked hex list: each run of hex digits is one byte; commas, blanks, line ends and
// continuation backslashes separate them.
std::string HexBytes(std::string_view list) {
  std::string bytes;
  int byte = -1;
  for (const char c : list) {
    const int digit = HexDigit(c);
    if (digit >= 0) {
      byte = byte < 0 ? digit : byte * 16 + digit;
    } else if (byte >= 0) {
      bytes += static_cast<char>(byte);
      byte = -1;
    }
  }
  if (byte >= 0) bytes += static_cast<char>(byte);
  return bytes;
}

// The place of the first '"', '\\', line feed or NUL in text[p, end), or end: where a quoted string ends,
// goes on in an escape, or runs off its line. Quoted strings are most of a hive, so they are scanned eight
// bytes at a time: a byte equal to c is a zero byte of word ^ (c in every byte), and
// (x - 0x01..01) & ~x & 0x80..80 flags the lowest zero byte of x exactly.
std::size_t EndOfQuotedRun(const char* text, std::size_t p, std::size_t end) {
  const auto stops = [](char c) { return c == '"' || c == '\\' || c == '\n' || c == '\0'; };
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    const auto zeroBytes = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    for (; p + 8 <= end; p += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, text + p, 8);
      const std::uint64_t found = zeroBytes(word ^ (kOnes * '"')) | zeroBytes(word ^ (kOnes * '\\')) |
                                  zeroBytes(word ^ (kOnes * '\n')) | zeroBytes(word);
      if (found != 0) return p + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
  }
  while (p < end && !stops(text[p])) ++p;
  return p;
}

}  // namespace

std::string RegFileError::Text() const { return line > 0 ? "line " + std::to_string(line) + ": " + message : message; }

// The checks of the lines: Index for the first line and the [key] lines, Body for the value lines of one
// key (or of the lines before the first key). A value line is read in one sweep from its first character
// to its line feed.
class RegFileText::Parser {
 public:
  // `from` and `fromLine`: a place at or before the first line this parser notes, and that place's line.
  Parser(const RegFileText& file, std::size_t end, std::vector<RawValue>& values, std::vector<RegFileError>& faults,
         std::size_t from = 0, int fromLine = 1)
      : text_(file.text_.data()), end_(end), values_(values), faults_(faults), counted_(from), line_(fromLine) {}

  // The whole file is refused only when it is no registry file; a [key] line that cannot be read is noted
  // and left out with the lines below it, up to the next [key] line.
  static std::optional<RegFileError> Index(RegFileText& file, std::optional<RootKey> only) {
    const std::string& text = file.text_;
    if (text.empty()) return std::nullopt;
    if (text.size() > kMaxRegFileSize) return RegFileError{0, "the file is too large to be a registry file"};
    if (text.starts_with("\xFF\xFE")) {
      return RegFileError{1,
                          "the file is saved as Unicode (\"Windows Registry Editor Version 5.00\"); only "
                          "REGEDIT4 files are read"};
    }
    Parser parser(file, text.size(), file.values_, file.faults_);
    const std::size_t headerEnd = parser.LineEnd(0);
    if (std::string_view(text.data(), parser.TrimmedEnd(0, headerEnd)) != kRegFileHeader) {
      return RegFileError{1, "the first line must be REGEDIT4"};
    }
    const std::size_t bodyStart = std::min(headerEnd + 1, text.size());
    std::size_t preambleEnd = text.size();
    bool keyLineSeen = false;
    std::optional<std::size_t> open;  // the section whose value lines run on
    for (std::size_t p = bodyStart; p < text.size();) {
      const void* bracket = std::memchr(text.data() + p, '[', text.size() - p);
      if (!bracket) break;
      const auto at = static_cast<std::size_t>(static_cast<const char*>(bracket) - text.data());
      std::size_t lineStart = at;
      while (lineStart > bodyStart && IsBlank(text[lineStart - 1])) --lineStart;
      p = at + 1;
      if (lineStart > bodyStart && text[lineStart - 1] != '\n') continue;  // a bracket inside a line
      if (!keyLineSeen) preambleEnd = lineStart;
      keyLineSeen = true;
      if (open) {
        Span& body = file.sections_[*open].body;
        body.size = static_cast<std::uint32_t>(lineStart - body.begin);
      }
      open.reset();
      const std::size_t lineEnd = parser.LineEnd(at);
      Section section;
      std::optional<std::string> problem = parser.KeyLine(at, lineEnd, lineStart, section);
      if (!problem && only && section.root != *only) {
        problem = "a key under " + std::string(RootName(section.root)) + " cannot be kept in the file of " +
                  std::string(RootName(*only));
      }
      if (problem) {
        file.faults_.push_back({parser.LineAt(lineStart), *problem});
      } else {
        section.line = parser.LineAt(lineStart);
        file.sections_.push_back(section);
        open = file.sections_.size() - 1;
      }
      p = lineEnd + 1;
    }
    if (open) {
      Span& body = file.sections_[*open].body;
      body.size = static_cast<std::uint32_t>(text.size() - body.begin);
    }
    std::vector<RawValue> none;
    Parser(file, preambleEnd, none, file.faults_).Body(bodyStart, false);
    return std::nullopt;
  }

  // Checks the lines of [begin, end_), adding their values; a line that cannot be read is noted and
  // skipped.
  void Body(std::size_t begin, bool valuesAllowed) {
    pos_ = begin;
    while (pos_ < end_) {
      lineStart_ = pos_;
      std::size_t p = pos_;
      while (p < end_ && IsBlank(text_[p])) ++p;
      const char c = p < end_ ? text_[p] : '\n';
      std::optional<std::string> problem;
      if (c == ';') {
        pos_ = LineEnd(p) + 1;
      } else if (c == '"' || c == '@') {
        problem = valuesAllowed ? ValueLine(p) : "a value comes before the first [key] line";
      } else {
        problem = EndLine(p, "expected a [key] line or a \"name\"=value line");
      }
      if (problem) {
        faults_.push_back({LineAt(lineStart_), *problem});
        pos_ = LineEnd(lineStart_) + 1;
      }
    }
  }

  // The line of a place in the text. The places a parser asks for only move forward, so the lines are
  // counted as it goes: a file of 100,000 faulty lines costs one count of its line feeds, not one each.
  int LineAt(std::size_t offset) {
    line_ += static_cast<int>(std::count(text_ + counted_, text_ + offset, '\n'));
    counted_ = offset;
    return line_;
  }

 private:
  static constexpr const char* kNul = "the line holds a NUL byte: this is not a text file";
  static constexpr const char* kAfterData = "unexpected text after the value's data";
  static constexpr const char* kBytes = "hex data must be bytes of two hex digits separated by commas";

  std::size_t LineEnd(std::size_t p) const {
    const void* newline = std::memchr(text_ + p, '\n', end_ - p);
    return newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - text_) : end_;
  }

  std::size_t TrimmedEnd(std::size_t begin, std::size_t end) const {
    while (end > begin && (IsBlank(text_[end - 1]) || text_[end - 1] == '\r')) --end;
    return end;
  }

  // Accepts the rest of a line when it is only blanks (and the CR of a CR LF), and moves to the next line.
  std::optional<std::string> EndLine(std::size_t p, const char* problem) {
    while (p < end_ && (IsBlank(text_[p]) || text_[p] == '\r')) ++p;
    if (p < end_ && text_[p] != '\n') return problem;
    pos_ = p + 1;
    return std::nullopt;
  }

  static Span SpanOf(std::size_t begin, std::size_t end) {
    return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin)};
  }

  // A [key] line from its bracket to its line feed.
  std::optional<std::string> KeyLine(std::size_t p, std::size_t lineEnd, std::size_t lineStart,
                                     Section& section) const {
    const std::size_t end = TrimmedEnd(p, lineEnd);
    if (std::memchr(text_ + p, '\0', end - p)) return kNul;
    if (text_[end - 1] != ']' || end - p < 2) return "a key's line must end with ]";
    const std::string_view name(text_ + p + 1, end - p - 2);
    if (name.starts_with('-')) return "removing a key ([-...]) is not supported";
    const std::size_t slash = std::min(name.find('\\'), name.size());
    const std::optional<RootKey> root = ParseRootName(name.substr(0, slash));
    if (!root) {
      constexpr std::size_t kShown = 64;  // of a name that may be a whole line of garbage
      const std::string_view unknown = name.substr(0, slash);
      return "unknown root key \"" + Printable(unknown.substr(0, kShown)) + (unknown.size() > kShown ? "..." : "") +
             "\": only HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE are kept";
    }
    const std::size_t pathBegin = slash == name.size() ? name.size() : slash + 1;
    if (slash < name.size() && pathBegin == name.size()) return "a key name is empty (a trailing backslash)";
    for (std::size_t start = pathBegin; start < name.size();) {
      const std::size_t stop = std::min(name.find('\\', start), name.size());
      if (stop == start) return "a key name is empty (two backslashes together, or one at the end)";
      if (stop - start > kMaxKeyNameLength) return "a key name is longer than 255 characters";
      if (stop == name.size() - 1) return "a key name is empty (a trailing backslash)";
      start = stop + 1;
    }
    section.root = *root;
    const std::size_t pathOffset = p + 1 + pathBegin;
    section.path = SpanOf(pathOffset, pathOffset + name.size() - pathBegin);
    section.header = static_cast<std::uint32_t>(lineStart);
    section.body = SpanOf(std::min(lineEnd + 1, end_), std::min(lineEnd + 1, end_));
    return std::nullopt;
  }

  // Scans a quoted string from just after its opening quote to its closing quote (p ends on it).
  std::optional<std::string> Quoted(std::size_t& p, bool& escaped) const {
    for (;;) {
      p = EndOfQuotedRun(text_, p, end_);
      // An escape, most often the doubled backslash of a path, goes on; anything else ends the run.
      if (p + 1 >= end_ || text_[p] != '\\' || (text_[p + 1] != '\\' && text_[p + 1] != '"')) break;
      escaped = true;
      p += 2;
    }
    if (p < end_ && text_[p] == '"') return std::nullopt;
    if (p == end_ || text_[p] == '\n') return "a quoted string has no closing quote";
    if (text_[p] == '\0') return kNul;
    return "a backslash in a quoted string must be written \\\\ (or \\\" for a quote)";
  }

  std::optional<std::string> ValueLine(std::size_t p) {
    RawValue raw;
    if (text_[p] == '@') {
      raw.name = SpanOf(p, p);
      ++p;
    } else {
      const std::size_t start = ++p;
      if (auto problem = Quoted(p, raw.nameEscaped)) return problem;
      raw.name = SpanOf(start, p++);
    }
    while (p < end_ && IsBlank(text_[p])) ++p;
    if (p == end_ || text_[p] != '=') return "expected = after the value's name";
    ++p;
    while (p < end_ && IsBlank(text_[p])) ++p;
    const std::string_view rest(text_ + p, std::min<std::size_t>(end_ - p, 6));
    std::optional<std::string> problem;
    if (rest.starts_with('"')) {
      problem = QuotedData(p + 1, raw);
    } else if (StartsWithIgnoringCase(rest, "dword:")) {
      problem = DwordData(p + 6, raw);
    } else if (StartsWithIgnoringCase(rest, "hex")) {
      problem = HexData(p + 3, raw);
    } else if (rest.starts_with('-')) {
      problem = "removing a value (\"name\"=-) is not supported";
    } else {
      problem = "a value's data must be a quoted string, dword:, hex: or hex(N):";
    }
    if (problem) return problem;
    values_.push_back(raw);
    return std::nullopt;
  }

  std::optional<std::string> QuotedData(std::size_t p, RawValue& raw) {
    const std::size_t start = p;
    bool escaped = false;
    if (auto problem = Quoted(p, escaped)) return problem;
    raw.data = SpanOf(start, p);
    raw.form = DataForm::Quoted;
    raw.type = ValueType::String;
    return EndLine(p + 1, kAfterData);
  }

  std::optional<std::string> DwordData(std::size_t p, RawValue& raw) {
    const std::size_t start = p;
    while (p < end_ && HexDigit(text_[p]) >= 0) ++p;
    if (p == start || p - start > 8) return "dword: must be followed by one to eight hex digits";
    raw.data = SpanOf(start, p);
    raw.form = DataForm::Dword;
    raw.type = ValueType::Integer;
    return EndLine(p, kAfterData);
  }

  std::optional<std::string> HexData(std::size_t p, RawValue& raw) {
    raw.type = ValueType::Binary;
    if (p < end_ && text_[p] == '(') {
      std::uint32_t type = 0;
      std::size_t digits = 0;
      for (++p; p < end_ && HexDigit(text_[p]) >= 0; ++p, ++digits) {
        type = type * 16 + static_cast<std::uint32_t>(HexDigit(text_[p]));
      }
      if (digits == 0 || digits > 8 || p == end_ || text_[p] != ')')
        return "hex( must be followed by a type number in hex and )";
      raw.type = static_cast<ValueType>(type);
      ++p;
    }
    if (p == end_ || text_[p] != ':') return "expected : after hex";
    const std::size_t start = ++p;
    bool expectByte = true;
    for (;;) {
      while (p < end_ && IsBlank(text_[p])) ++p;
      if (p == end_ || text_[p] == '\r' || text_[p] == '\n') break;
      if (text_[p] == '\\') {  // goes on in the next line
        std::size_t q = p + 1;
        while (q < end_ && (IsBlank(text_[q]) || text_[q] == '\r')) ++q;
        if (q < end_ && text_[q] != '\n') return kBytes;
        if (q + 1 >= end_) return "the hex data's last line ends in a backslash";
        p = q + 1;
        lineStart_ = p;
        continue;
      }
      if (expectByte) {
        const std::size_t first = p;
        while (p < end_ && HexDigit(text_[p]) >= 0) ++p;
        if (p == first || p - first > 2) return kBytes;
        expectByte = false;
      } else if (text_[p] == ',') {
        expectByte = true;
        ++p;
      } else {
        return kBytes;
      }
    }
    raw.data = SpanOf(start, p);
    raw.form = DataForm::Hex;
    return EndLine(p, kBytes);
  }

  const char* text_;
  std::size_t end_;
  std::vector<RawValue>& values_;
  std::vector<RegFileError>& faults_;
  std::size_t pos_ = 0;
  std::size_t lineStart_ = 0;
  std::size_t counted_;  // line feeds before this place are in line_
  int line_;
};

RegFileText::RegFileText() = default;
RegFileText::RegFileText(RegFileText&&) noexcept = default;
RegFileText& RegFileText::operator=(RegFileText&&) noexcept = default;
RegFileText::~RegFileText() = default;

Result<RegFileText, RegFileError> RegFileText::Index(std::string text, std::optional<RootKey> only) {
  RegFileText file;
  file.text_ = std::move(text);
  if (std::optional<RegFileError> problem = Parser::Index(file, only)) return Fail(std::move(*problem));
  return file;
}

Result<RegFileText, RegFileError> RegFileText::Parse(std::string text) {
  Result<RegFileText, RegFileError> file = Index(std::move(text));
  if (!file) return file;
  file->values_.reserve(file->text_.size() / 48);
  const std::vector<RegFileError> faults = file->CheckAll();
  if (!faults.empty()) return Fail(faults.front());
  return file;
}

std::vector<RegFileError> RegFileText::Faults() const {
  std::vector<RegFileError> faults = faults_;
  std::stable_sort(faults.begin(), faults.end(),
                   [](const RegFileError& a, const RegFileError& b) { return a.line < b.line; });
  return faults;
}

std::vector<RegFileError> RegFileText::CheckAll() const {
  for (std::size_t s = 0; s < sections_.size(); ++s) Check(s);
  return Faults();
}

bool RegFileText::HasFaults() const { return !faults_.empty(); }

void RegFileText::Check(std::size_t section) const {
  Section& s = sections_[section];
  if (s.checked) return;
  const std::size_t first = values_.size();
  values_.reserve(first + s.body.size / 48);  // a value line is rarely shorter
  Parser(*this, s.body.begin + s.body.size, values_, faults_, s.header, s.line).Body(s.body.begin, true);
  s.firstValue = static_cast<std::uint32_t>(first);
  s.valueCount = static_cast<std::uint32_t>(values_.size() - first);
  s.checked = true;
}

bool RegFileText::NameIs(const RawValue& raw, std::string_view name) const {
  return raw.nameEscaped ? EqualsIgnoringCase(Unescape(View(raw.name)), name)
                         : EqualsIgnoringCase(View(raw.name), name);
}

std::string RegFileText::Name(const RawValue& raw) const {
  return raw.nameEscaped ? Unescape(View(raw.name)) : std::string(View(raw.name));
}

Value RegFileText::Decode(const RawValue& raw) const {
  const std::string_view data = View(raw.data);
  switch (raw.form) {
    case DataForm::Quoted: return Value{Name(raw), ValueType::String, Unescape(data)};
    case DataForm::Dword: {
      std::uint32_t number = 0;
      for (const char c : data) number = number * 16 + static_cast<std::uint32_t>(HexDigit(c));
      return IntegerValue(Name(raw), number);
    }
    case DataForm::Hex: break;
  }
  std::string bytes = HexBytes(data);
  if (IsStringType(raw.type)) bytes.resize(std::min(bytes.find('\0'), bytes.size()));
  return Value{Name(raw), raw.type, std::move(bytes)};
}

std::vector<Value> RegFileText::SectionValues(std::size_t section) const {
  Check(section);
  const Section& s = sections_[section];
  std::vector<Value> values;
  values.reserve(s.valueCount);
  for (std::uint32_t i = 0; i < s.valueCount; ++i) values.push_back(Decode(values_[s.firstValue + i]));
  return values;
}

bool RegFileText::IsSectionOf(const Section& section, RootKey root, std::string_view path) const {
  return section.root == root && EqualsIgnoringCase(View(section.path), path);
}

bool RegFileText::KeyExists(RootKey root, std::string_view path) const {
  if (path.empty()) return true;
  for (const Section& section : sections_) {
    if (section.root != root) continue;
    const std::string_view name = View(section.path);
    if (name.size() >= path.size() && (name.size() == path.size() || name[path.size()] == '\\') &&
        EqualsIgnoringCase(name.substr(0, path.size()), path)) {
      return true;
    }
  }
  return false;
}

std::optional<std::size_t> RegFileText::FindRaw(RootKey root, std::string_view path, std::string_view name,
                                                bool last) const {
  const std::size_t count = sections_.size();
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t s = last ? count - 1 - k : k;
    if (!IsSectionOf(sections_[s], root, path)) continue;
    Check(s);
    const Section& section = sections_[s];
    for (std::uint32_t j = 0; j < section.valueCount; ++j) {
      const std::size_t at = section.firstValue + (last ? section.valueCount - 1 - j : j);
      if (NameIs(values_[at], name)) return at;
    }
  }
  return std::nullopt;
}

std::optional<Value> RegFileText::FindValue(RootKey root, std::string_view path, std::string_view name) const {
  // As Values gives it: the last definition's type and data under the name as first written. (Places,
  // not pointers: checking a section adds to values_.)
  const std::optional<std::size_t> last = FindRaw(root, path, name, true);
  if (!last) return std::nullopt;
  const std::optional<std::size_t> first = FindRaw(root, path, name, false);
  Value value = Decode(values_[*last]);
  if (first && *first != *last) value.name = Name(values_[*first]);
  return value;
}

std::vector<Value> RegFileText::Values(RootKey root, std::string_view path) const {
  std::vector<Value> values;
  std::unordered_map<std::string, std::size_t> places;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    if (!IsSectionOf(sections_[s], root, path)) continue;
    for (Value& value : SectionValues(s)) {
      const auto [place, added] = places.try_emplace(files::FoldCase(value.name), values.size());
      if (added) {
        values.push_back(std::move(value));
      } else {
        values[place->second].type = value.type;
        values[place->second].data = std::move(value.data);
      }
    }
  }
  return values;
}

std::vector<std::string> RegFileText::SubkeyNames(RootKey root, std::string_view path) const {
  std::vector<std::string> names;
  std::unordered_map<std::string, bool> seen;
  for (const Section& section : sections_) {
    if (section.root != root) continue;
    std::string_view name = View(section.path);
    if (!path.empty()) {
      if (name.size() <= path.size() + 1 || name[path.size()] != '\\' ||
          !EqualsIgnoringCase(name.substr(0, path.size()), path)) {
        continue;
      }
      name.remove_prefix(path.size() + 1);
    }
    if (name.empty()) continue;
    const std::string_view child = name.substr(0, name.find('\\'));
    if (seen.try_emplace(files::FoldCase(child), true).second) names.emplace_back(child);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return files::LessIgnoringCase(a, b); });
  return names;
}

}  // namespace kuc::registry
