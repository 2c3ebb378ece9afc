// Reading registry files in the form Windows' registry editor exports ("REGEDIT4"), which is also the form
// of our hives, user.reg and system.reg:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\ExampleMaker\Writer]
//   "Template"="C:\\Program Files\\Example\\plain.dot"
//   "ShowRuler"=dword:00000001
//   "Path"=hex(2):25,50,41,54,48,25,00
//   @="the key's default value"
//
// Texts are Windows-1252; in quoted strings a backslash and a double quote are written \\ and \". Hex data
// (hex: for binary, hex(N): for type N; hex(2): is an expandable string with its terminating 00) may go on
// over further lines after a trailing backslash. Blank lines and lines that begin with ";" are comments.
// A section repeated, or a value named twice in a key, adds to and overrides what came before, as an import
// does. Lines end in CR LF or LF.
//
// A file is read in one of two ways:
//   - Parse, for a file to be imported all or nothing: any line that cannot be read refuses the file,
//     naming the first such line;
//   - Index, for the hives, as the registry editor imports: a line that cannot be read is left out and
//     noted (Faults), and every other key and value counts, so that one value typed by hand with a single
//     backslash does not hide all the settings. A [key] line that cannot be read leaves out its values
//     with it. Only a file that is no registry file at all (not REGEDIT4, saved as Unicode, too large) is
//     refused. The first line and the [key] lines are checked at once; a key's value lines when its values
//     are first looked up (a program reads three values of a hive of thousands), and their faults are
//     noted then. CheckAll checks the rest.
//
// Both ways cost time in proportion to the file, however many of its lines cannot be read. A text is
// shared by the process's registry objects, on its one thread: a lookup changes what it has checked, so
// it is never used from two threads at once (the programs start none).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/registry/key_path.h"
#include "platform/registry/value.h"

namespace kuc::registry {

inline constexpr std::string_view kRegFileHeader = "REGEDIT4";
inline constexpr std::size_t kMaxRegFileSize = 64u << 20;  // larger is no hive of ours

struct RegFileError {
  int line = 0;  // 1-based; 0 for the file as a whole
  std::string message;

  // "line 7: a value's name must be quoted, or @ for the default value"
  std::string Text() const;
};

class RegFileText {
 public:
  // Checks the whole text; the error is its first line that cannot be read. An empty text is an empty
  // file, with no keys.
  static Result<RegFileText, RegFileError> Parse(std::string text);
  // Checks the first line and the key lines; the value lines wait for the lookups of their key. With
  // `only`, a key under another root is a line that cannot be read (a hive holds one root).
  static Result<RegFileText, RegFileError> Index(std::string text, std::optional<RootKey> only = std::nullopt);

  RegFileText();
  RegFileText(RegFileText&&) noexcept;
  RegFileText& operator=(RegFileText&&) noexcept;
  ~RegFileText();

  // The lines left out so far, in the order of the file; CheckAll checks every key first and gives all.
  std::vector<RegFileError> Faults() const;
  std::vector<RegFileError> CheckAll() const;
  bool HasFaults() const;
  // The file as it was given.
  const std::string& Bytes() const { return text_; }

  std::size_t SectionCount() const { return sections_.size(); }
  RootKey SectionRoot(std::size_t section) const { return sections_[section].root; }
  // The section's key path below its root as written: "Software\ExampleMaker\Writer".
  std::string_view SectionPath(std::size_t section) const { return View(sections_[section].path); }
  int SectionLine(std::size_t section) const { return sections_[section].line; }
  // The section's values in the order written.
  std::vector<Value> SectionValues(std::size_t section) const;

  // Lookups under one root, by a key path as JoinKeyPath writes it, without regard to case. A key exists
  // when a section names it or a key below it.
  bool KeyExists(RootKey root, std::string_view path) const;
  // The names of the key's direct subkeys, each once, in the case first written, in case-insensitive order.
  std::vector<std::string> SubkeyNames(RootKey root, std::string_view path) const;
  // The value's last definition in the key's sections, under the name as first written (as Values gives
  // it); nothing when it has none.
  std::optional<Value> FindValue(RootKey root, std::string_view path, std::string_view name) const;
  // The key's values, each once, in the order of their first definition, with their last data.
  std::vector<Value> Values(RootKey root, std::string_view path) const;

 private:
  struct Span {
    std::uint32_t begin = 0;
    std::uint32_t size = 0;
  };
  enum class DataForm : std::uint8_t { Quoted, Dword, Hex };
  struct RawValue {
    Span name;  // between the quotes, still escaped; empty for @
    Span data;  // a quoted string's inside, a dword's digits, or the hex list with its continuations
    ValueType type = ValueType::String;
    DataForm form = DataForm::Quoted;
    bool nameEscaped = false;
  };
  struct Section {
    RootKey root = RootKey::CurrentUser;
    Span path;
    std::uint32_t header = 0;  // where its [key] line begins
    int line = 0;              // and that line's number
    Span body;                 // its value lines
    // Filled when the value lines are checked.
    bool checked = false;
    std::uint32_t firstValue = 0;
    std::uint32_t valueCount = 0;
  };
  class Parser;

  std::string_view View(Span span) const { return std::string_view(text_).substr(span.begin, span.size); }
  bool IsSectionOf(const Section& section, RootKey root, std::string_view path) const;
  // Checks a section's value lines if that has not been done, noting their faults.
  void Check(std::size_t section) const;
  bool NameIs(const RawValue& raw, std::string_view name) const;
  // The place in values_ of the first or the last definition of a value in the key's sections, or none.
  std::optional<std::size_t> FindRaw(RootKey root, std::string_view path, std::string_view name, bool last) const;
  std::string Name(const RawValue& raw) const;
  Value Decode(const RawValue& raw) const;

  std::string text_;
  mutable std::vector<Section> sections_;
  mutable std::vector<RawValue> values_;
  mutable std::vector<RegFileError> faults_;
};

}  // namespace kuc::registry
