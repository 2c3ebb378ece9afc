// The shell's "open" of a file or an address (ShellExecuteA with the operation "open"), with its result:
// a number above 32 when the target was opened, else one of the platform's small error numbers.
//
// What it opens, and nothing else:
//   - one of our programs: a full Windows-form path ("C:\Program Files\Example\Writer.exe") of a file
//     whose name ends in ".exe". It starts as a separate process that nobody waits for (detached_start.h),
//     with the parameters split as a Windows command line, in the given working folder or else its own;
//   - a help file (".hlp", full path): shown by the help viewer that the window layer registers here;
//   - a web address beginning "http://" or "https://": handed to the desktop's browser through xdg-open,
//     as one argument. An address can come from a downloaded file (the maker's "WebSiteURL"), so no other
//     kind of address is opened: "file:", "javascript:", "ftp:", "mailto:" and the rest are refused.
//
//   ShellOpen("C:\\Example\\writer.exe", "", "", kShowNormal)   -> 42, or 2 when the file is missing
//   ShellOpen("mailto:sales@example.com", "", "", kShowNormal)   -> 31, no association
//
// Texts are Windows-1252, as everywhere in the programs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kuc::shell {

// Results.
inline constexpr int kOpened = 42;            // any result above 32 means success
inline constexpr int kOutOfResources = 0;     // the system could not make the process
inline constexpr int kFileNotFound = 2;       // ERROR_FILE_NOT_FOUND; also a path that is not a full one
inline constexpr int kPathNotFound = 3;       // ERROR_PATH_NOT_FOUND: the folder, drive or working folder
inline constexpr int kAccessDenied = 5;       // SE_ERR_ACCESSDENIED: the file may not be run
inline constexpr int kOutOfMemory = 8;        // SE_ERR_OOM
inline constexpr int kBadFormat = 11;         // ERROR_BAD_FORMAT: the file is not a program that can run
inline constexpr int kSharingViolation = 26;  // SE_ERR_SHARE: the program file is being written
inline constexpr int kNoAssociation = 31;     // SE_ERR_NOASSOC: nothing opens this kind of target

// Show commands (SW_...). Our programs and the browser choose their own windows; the command is kept
// for the record.
inline constexpr int kShowHide = 0;
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMinimized = 2;
inline constexpr int kShowMaximized = 3;

int ShellOpen(const std::string& target, const std::string& parameters, const std::string& directory, int showCommand);

// What opens a help file: set by the help viewer (platform/help), so that this layer needs no windows.
// Without a handler a help file has no association.
using HelpFileHandler = std::function<void(const std::string& windowsHelpFile)>;
void SetHelpFileHandler(HelpFileHandler handler);

// One start that ShellOpen made, or would have made while a recorder lives.
struct ShellStart {
  enum class Kind { Program, HelpFile, WebAddress };
  Kind kind;
  std::string file;                    // Program: its Linux path; WebAddress: "xdg-open"; HelpFile: the
                                       // help file's Windows-form path
  std::vector<std::string> arguments;  // after the program, UTF-8: the parameters, or the address
  std::string workingFolder;           // Program: the Linux folder it starts in
  int showCommand = kShowNormal;
};

// While one lives, ShellOpen applies all its rules (a missing program still gives 2, a help file without
// a handler 31) but records what it would start instead of starting it, and answers 42 for it. A help
// file is recorded, not shown.
class ShellRecorder {
 public:
  ShellRecorder();
  ~ShellRecorder();
  ShellRecorder(const ShellRecorder&) = delete;
  ShellRecorder& operator=(const ShellRecorder&) = delete;

  std::vector<ShellStart> starts;
};

}  // namespace kuc::shell
