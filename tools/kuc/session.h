// A data file opened for questions: read once, its units catalogued and indexed by name once, then any
// number of questions answered from it (a command line's, standard input's, the prompt's).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "converter/data/data_file_reader.h"
#include "converter/data/data_file_snapshot.h"
#include "platform/base/result.h"
#include "tools/kuc/answer.h"
#include "tools/kuc/output.h"
#include "tools/kuc/unit_index.h"

namespace kuc::tool {

class Session {
 public:
  // The data file at the Linux path, read in one read of its bytes (up to the largest a reader can
  // reach); or the refusal (status 2) of a file that cannot be opened or read.
  static Result<std::unique_ptr<Session>, Refusal> Open(const std::string& dataPath, char decimalSeparator);

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const UnitIndex& Index() const { return *index_; }

  // Answers the question (Windows-1252) in the short form's way, each line as copied, or writes why it
  // cannot; returns the exit status. line is its line of standard input, for the messages.
  int Ask(std::string_view question, const Output& output, std::optional<std::size_t> line = {}) const;

  // A line typed at the prompt or read from standard input: a question, "categories", "units CATEGORY",
  // "help", or nothing; sets leave for "quit" or "exit". Returns the exit status of what it did.
  int Line(std::string_view text, const Output& output, std::optional<std::size_t> line, bool& leave) const;

 private:
  Session(data::DataFileSnapshot snapshot, char decimalSeparator);

  data::DataFileSnapshot snapshot_;
  data::Catalog catalog_;
  std::optional<UnitIndex> index_;
  char decimalSeparator_;
};

// What "help" at the prompt says.
extern const char* const kPromptHelp;

}  // namespace kuc::tool
