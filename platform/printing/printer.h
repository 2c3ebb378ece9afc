// The printer and its text channel: the system's default printer, the font names it can print with, and
// a channel that prints plain lines as one print job.
//
//   PrinterText channel;
//   if (Contains(PrinterFonts(), "Courier New")) channel.SetFontName("Courier New");
//   if (auto opened = channel.Open("Example Order Form"); !opened) return Show(opened.error());
//   channel.WriteLine("first line");    // each line below the previous one, from the printable area's
//   channel.WriteLine("");              // left edge; a new page when the page is full
//   channel.WriteLine(" E-Mail Address : a.very.long.address@example.org", 18);
//                                       // a line wider than the printable area goes on below, under its
//                                       // 19th character: nothing runs past the margin or is lost
//   channel.Close();                    // the job goes to the printer, or the reason it could not
//
// A channel whose job is still open when it goes (an error stopped the writing) aborts the job: nothing is
// printed and nothing is left behind. The printing needs the program's Qt application; the jobs go to the
// CUPS scheduler that CUPS_SERVER names, or the system's. Texts are Windows-1252.
//
// While a PrinterRecorder lives, nothing reaches a printer: the recorder answers the font list, keeps
// every job's title, font and lines, and can make the opening, a line or the closing fail.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace kuc::printing {

struct Done {};
using PrintResult = Result<Done, std::string>;

// The channel's font size and the page margins. At 10 points a fixed-pitch character is 6 points wide,
// so a line of 77 characters (462 points) fits the 510 points that A4 (595 points wide, the narrower of
// A4 and Letter) leaves between margins of 15 mm (42.5 points).
inline constexpr int kFontPoints = 10;
inline constexpr double kMarginMillimetres = 15.0;

// The font names of the default printer. A family that the printer's font configuration puts in the
// place of "Courier New" counts as "Courier New" when it is fixed-pitch, as Liberation Mono is: it has
// the same character widths.
std::vector<std::string> PrinterFonts();

// The family that printing under a font name actually uses ("Courier New" -> "Liberation Mono").
std::string PrintedFamilyOf(const std::string& fontName);

class PrintJob;

class PrinterText {
 public:
  PrinterText();
  ~PrinterText();
  PrinterText(const PrinterText&) = delete;
  PrinterText& operator=(const PrinterText&) = delete;

  // The canvas font's name, for the next job; without one the printer's default font.
  void SetFontName(const std::string& name) { fontName_ = name; }

  // Starts a job with its title on the default printer.
  PrintResult Open(const std::string& title);
  // Prints one line. When it is wider than the printable area it is broken (after its last blank that
  // fits, else after the last character that fits) and the rest goes on in the rows below, each starting
  // where the line's character at continuationColumn (from 0) starts: a value stays under its column.
  // A column that would leave less than half the width continues at the left edge instead.
  PrintResult WriteLine(const std::string& line, std::size_t continuationColumn = 0);
  // Ends the job and hands it to the printer; on an error the job is aborted.
  PrintResult Close();
  // Ends the job without printing anything.
  void Abort();
  bool IsOpen() const { return job_ != nullptr; }

 private:
  std::string fontName_;
  std::unique_ptr<PrintJob> job_;
};

struct RecordedJob {
  enum class State { Open, Printed, Aborted };
  std::string title;
  std::string fontName;  // empty: the printer's default font
  std::vector<std::string> lines;
  std::vector<std::size_t> continuationColumns;  // each line's, as written
  State state = State::Open;
};

class PrinterRecorder {
 public:
  PrinterRecorder();
  ~PrinterRecorder();
  PrinterRecorder(const PrinterRecorder&) = delete;
  PrinterRecorder& operator=(const PrinterRecorder&) = delete;

  std::vector<std::string> fonts = {"Arial", "Courier New", "Times New Roman"};
  std::vector<RecordedJob> jobs;
  // Errors to give: on opening, on writing the line of this number (from 0), on closing.
  std::optional<std::string> openError;
  std::optional<std::pair<int, std::string>> lineError;
  std::optional<std::string> closeError;
};

// The recorder that lives, if any (for the channel's own use).
PrinterRecorder* ActiveRecorder();

}  // namespace kuc::printing
