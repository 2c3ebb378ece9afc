/*
 * Turns an execute's data into typed commands in three stages. ParseCommandBlock checks the final
 * zero byte and cuts the text into lines, LineReader splits a line into a name and its arguments
 * by syntax alone, and MakeCommand checks the arguments against the form the name calls for. The
 * first error ends the work and discards the commands already read, so a caller gets the complete
 * list or a message with the line's number.
 */
#include "platform/dde/command_block.h"

#include <cctype>
#include <optional>

#include "platform/files/case_fold.h"

namespace kuc::dde {
namespace {

bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// One argument as written: a quoted text, a whole number, or nothing.
struct Argument {
  // Empty means that nothing stood between the separators; a quoted "" is a Text with no
  // characters, and Shaped tells the two apart.
  enum class Kind { Empty, Text, Number } kind = Kind::Empty;
  std::string text;
  int number = 0;
};

// Reads one line's command, "[Name(arguments)]", from the start of a line to its end (CR LF taken off).
class LineReader {
 public:
  explicit LineReader(std::string_view line) : line_(line) {}

  // Meant for one call per reader, since at_ moves forward and is not reset. An empty pair of
  // parentheses gives one Empty argument, not none, which fits no command's shape.
  Result<std::pair<std::string, std::vector<Argument>>, std::string> Read() {
    if (!Take('[')) return Fail(std::string("a command must begin with \"[\""));
    std::string name;
    while (at_ < line_.size() && std::isalpha(static_cast<unsigned char>(line_[at_]))) name += line_[at_++];
    if (name.empty()) return Fail(std::string("a command name must follow \"[\""));
    if (!Take('(')) return Fail("\"(\" must follow the command name \"" + name + "\"");
    std::vector<Argument> arguments;
    while (true) {
      Result<Argument, std::string> argument = ReadArgument();
      if (!argument) return Fail(argument.error());
      arguments.push_back(std::move(*argument));
      if (Take(',')) continue;
      if (Take(')')) break;
      return Fail(std::string("an argument must be followed by \",\" or \")\""));
    }
    if (!Take(']')) return Fail(std::string("a command must end with \"]\""));
    // Text after the closing bracket, even a blank, is refused.
    if (at_ != line_.size()) return Fail(std::string("one command per line"));
    return std::make_pair(std::move(name), std::move(arguments));
  }

 private:
  // Moves on only when the character matches, so a failed Take leaves the position for the next
  // alternative to try.
  bool Take(char c) {
    if (at_ < line_.size() && line_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  void SkipBlanks() {
    while (at_ < line_.size() && line_[at_] == ' ') ++at_;
  }

  // An unexpected character is not consumed and gives an Empty argument; Read then finds neither a
  // comma nor a parenthesis and refuses the line. A minus sign in "-1" ends that way.
  Result<Argument, std::string> ReadArgument() {
    SkipBlanks();
    Argument argument;
    if (Take('"')) {
      const std::size_t close = line_.find('"', at_);
      if (close == std::string_view::npos) return Fail(std::string("a quoted text has no closing quote"));
      argument.kind = Argument::Kind::Text;
      argument.text = std::string(line_.substr(at_, close - at_));
      // The text ends at the first double quote and ParseCommandBlock has already refused control
      // characters, so here the check catches square brackets.
      if (!IsQuotableText(argument.text)) {
        return Fail(std::string("a quoted text may not hold a square bracket or a control character"));
      }
      at_ = close + 1;
    } else if (at_ < line_.size() && std::isdigit(static_cast<unsigned char>(line_[at_]))) {
      argument.kind = Argument::Kind::Number;
      std::size_t digits = 0;
      while (at_ < line_.size() && std::isdigit(static_cast<unsigned char>(line_[at_]))) {
        // Four digits keep the value at 9999 or less, so the int cannot overflow. Leading zeros
        // count too: "00001" is refused.
        if (++digits > 4) return Fail(std::string("a number has too many digits"));
        argument.number = argument.number * 10 + (line_[at_++] - '0');
      }
    }
    SkipBlanks();
    return argument;
  }

  std::string_view line_;
  std::size_t at_ = 0;
};

using Arguments = std::vector<Argument>;

// The shape has one letter per argument: T for a quoted text, N for a number and E for an empty
// place. "TN" fits ("Tools", 1) but not ("Tools").
bool Shaped(const Arguments& arguments, std::string_view shape) {
  if (arguments.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const Argument::Kind want = shape[i] == 'T'   ? Argument::Kind::Text
                                : shape[i] == 'N' ? Argument::Kind::Number
                                                  : Argument::Kind::Empty;
    if (arguments[i].kind != want) return false;
  }
  return true;
}

// The indexes are not checked here, so callers test Shaped first and rely on || to skip this call
// when the count is wrong.
bool AnyEmptyName(const Arguments& arguments, std::initializer_list<std::size_t> names) {
  for (const std::size_t i : names) {
    if (arguments[i].text.empty()) return true;
  }
  return false;
}

Result<ProgramCommand, std::string> MakeCommand(const std::string& name, const Arguments& arguments) {
  const std::string command = files::FoldCase(name);
  // Uses the name as the sender wrote it, not its folded form, so the message matches the line.
  const auto refuse = [&name] { return Fail("the arguments of \"" + name + "\" are not of its form"); };
  if (command == "CREATEGROUP") {
    // The second argument is optional and must be a number, but its value is not carried into the
    // command.
    if (!(Shaped(arguments, "T") || Shaped(arguments, "TN")) || AnyEmptyName(arguments, {0})) return refuse();
    return ProgramCommand(CreateGroupCommand{arguments[0].text});
  }
  if (command == "SHOWGROUP") {
    if (!Shaped(arguments, "TN") || AnyEmptyName(arguments, {0})) return refuse();
    return ProgramCommand(ShowGroupCommand{arguments[0].text, arguments[1].number});
  }
  if (command == "ADDITEM") {
    // Only the command line and the name must hold text; the working folder may be "".
    if (!Shaped(arguments, "TTEEEET") || AnyEmptyName(arguments, {0, 1})) return refuse();
    return ProgramCommand(AddItemCommand{arguments[0].text, arguments[1].text, arguments[6].text});
  }
  if (command == "DELETEGROUP") {
    if (!Shaped(arguments, "T") || AnyEmptyName(arguments, {0})) return refuse();
    return ProgramCommand(DeleteGroupCommand{arguments[0].text});
  }
  return Fail("unknown command \"" + name + "\"");
}

}  // namespace

bool IsQuotableText(std::string_view text) {
  for (const char c : text) {
    if (c == '"' || c == '[' || c == ']' || IsControl(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

Result<std::vector<ProgramCommand>, std::string> ParseCommandBlock(std::string_view data) {
  if (data.empty() || data.back() != '\0') return Fail(std::string("the block has no terminating zero byte"));
  std::string_view text = data.substr(0, data.size() - 1);
  if (text.empty()) return Fail(std::string("the block holds no command"));
  std::vector<ProgramCommand> commands;
  for (int number = 1; !text.empty(); ++number) {
    // Only the pair CR LF ends a line. A lone CR or LF stays inside the line and is refused below
    // as a control character, as is an early zero byte.
    const std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos) {
      return Fail("line " + std::to_string(number) + ": a command line must end with CR LF");
    }
    const std::string_view line = text.substr(0, end);
    // An empty line still passes through LineReader, which refuses it for lack of an opening
    // bracket.
    text.remove_prefix(end + 2);
    for (const char c : line) {
      if (IsControl(static_cast<unsigned char>(c))) {
        return Fail("line " + std::to_string(number) + ": a control character");
      }
    }
    const auto read = LineReader(line).Read();
    if (!read) return Fail("line " + std::to_string(number) + ": " + read.error());
    Result<ProgramCommand, std::string> command = MakeCommand(read->first, read->second);
    if (!command) return Fail("line " + std::to_string(number) + ": " + command.error());
    commands.push_back(std::move(*command));
  }
  return commands;
}

}  // namespace kuc::dde
