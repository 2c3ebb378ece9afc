/*
 * Cuts a descriptor's byte stream into lines and has the session answer them one after another.
 * AnswerLines reads blocks into a LineReader, which gathers bytes across block borders until a
 * newline, converts the finished line to Windows-1252 and hands it to Session::Line with its
 * number. The highest status met so far is kept, and a line that asks to leave stops the reading.
 */
#include "tools/kuc/question_lines.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

#include "platform/codepage/cp1252.h"
#include "tools/kuc/question.h"

namespace kuc::tool {
namespace {

// A question of kLongestQuestion characters takes at most four bytes each in UTF-8.
constexpr std::size_t kLongestLine = kLongestQuestion * 4;

class LineReader {
 public:
  LineReader(const Session& session, const Output& output) : session_(session), output_(output) {}

  // Each byte of the input in turn; false once a line said "quit".
  bool Take(std::string_view bytes) {
    for (const char c : bytes) {
      if (c != '\n') {
        // Bytes past the limit are dropped and only flagged, so an input without newlines cannot
        // grow the held line without bound.
        if (line_.size() < kLongestLine) {
          line_ += c;
        } else {
          tooLong_ = true;
        }
        continue;
      }
      if (!Finish()) return false;
    }
    return true;
  }

  // The line the input ends with, when it has no newline of its own.
  void End() {
    // An input that ends in a newline holds nothing here, so no extra empty line is counted.
    if (!line_.empty() || tooLong_) Finish();
  }

  int Status() const { return status_; }

 private:
  bool Finish() {
    // Blank and refused lines count too, so the number in a message is the line's place in the
    // input.
    ++number_;
    std::string line = std::move(line_);
    // A moved-from string has no promised content, hence the clear. Line and flag are both reset
    // before the early returns below, or a refused line would spill into the next one.
    line_.clear();
    const bool tooLong = tooLong_;
    tooLong_ = false;
    // Lines ending in CR LF are read like those ending in LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (tooLong) {
      Refuse("the line is longer than " + std::to_string(kLongestLine) + " bytes");
      return true;
    }
    const std::optional<std::string> text = codepage::Utf8ToCp1252(line);
    if (!text) {
      Refuse("the line is not UTF-8, or holds a character that the data file cannot hold");
      return true;
    }
    bool leave = false;
    status_ = std::max(status_, session_.Line(*text, output_, number_, leave));
    return !leave;
  }

  void Refuse(const std::string& message) {
    status_ = std::max(status_, output_.Report(Refusal{kUsageError, message, {}, {}}, {}, number_));
  }

  const Session& session_;
  const Output& output_;
  std::string line_;
  bool tooLong_ = false;
  std::size_t number_ = 0;
  int status_ = kDone;
};

}  // namespace

int AnswerLines(const Session& session, const Output& output, int fd) {
  LineReader reader(session, output);
  std::array<char, 64 * 1024> buffer{};
  while (true) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    // A signal that interrupts the read is no failure; the same read is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // What was held before the failure is still finished as a line, and its status competes with
      // that of the read error.
      reader.End();
      return std::max(reader.Status(), output.Report(Refusal{kDataError, "standard input cannot be read", {}, {}}));
    }
    if (got == 0) break;
    if (!reader.Take(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) return reader.Status();
  }
  reader.End();
  return reader.Status();
}

}  // namespace kuc::tool
