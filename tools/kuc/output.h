// Where kuc writes: answers on standard output, errors and notes on standard error, each as plain lines
// for a person or, with --json, as one JSON object a line for a script.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuc::tool {

// Exit statuses.
inline constexpr int kDone = 0;
inline constexpr int kUsageError = 1;  // also an unknown or ambiguous name, a question that cannot be read
inline constexpr int kDataError = 2;   // also a quantity outside its unit's limits

// Why a question or command was not answered (a refusal). Texts are Windows-1252.
struct Refusal {
  int status = kUsageError;
  std::string message;                  // "unknown unit "furlongz"; did you mean "furlongs"?"
  std::vector<std::string> candidates;  // the units a text may name, one a line under the message
  std::optional<std::size_t> column;    // where in the question it goes wrong, 1 for its first character
  bool asItStands = false;  // a data-file reader's message, written as the converter shows it, without "kuc: "
};

class Output {
 public:
  explicit Output(bool json) : json_(json) {}

  bool Json() const { return json_; }

  // A line of an answer, or a JSON object (already UTF-8), on standard output.
  void Answer(std::string_view utf8) const;
  // "kuc: " and the note on standard error; nothing in JSON, whose objects carry their notes.
  void Note(std::string_view cp1252) const;

  // Writes the refusal on standard error and returns its status: "kuc: message", the candidates, and
  // under a question the place of its column; as JSON {"error": ..., "status": ...}. line is the number
  // of the line of standard input the question came from.
  int Report(const Refusal& refusal, std::string_view question = {}, std::optional<std::size_t> line = {}) const;

  // Whether every answer so far reached standard output.
  bool Written() const;

 private:
  bool json_;
};

}  // namespace kuc::tool
