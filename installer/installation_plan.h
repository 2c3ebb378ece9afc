// The installation run's pure steps: the folder levels to make, the messages of the file expansion, and
// the program group's command block.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuc::installer {

// The folders that the folder step makes, top down: every prefix of the destination (with a backslash
// appended and runs collapsed) that ends before a backslash from the fourth character on.
// "D:\A\B\C" gives D:\A, D:\A\B, D:\A\B\C; a drive root alone gives none.
std::vector<std::string> FolderLevels(std::string_view destination);

// The open errors, "for input" (the source) or "for output" (the destination).
std::string OpenErrorMessage(std::string_view path, bool forOutput);

// Whether an expansion's result is success: bytes written, or none for a source that expands to an
// empty file (the library reports errors as negative codes, so 0 is a complete, empty expansion).
inline bool ExpansionSucceeded(long result) { return result >= 0; }

// The Abort/Retry/Ignore message for an expansion that failed with an LZ library code:
//   -5, -6             not enough memory (allocating or locking the library's buffers)
//   -2, -4             writing failed (bad output handle, a write error)
//   -1, -3, -7, -8     the source is damaged or of a kind the library cannot expand ("... is invalid."),
//                      as is any code the library does not publish
std::string ExpansionErrorMessage(long code, std::string_view sourcePath, std::string_view destinationPath);

// The command block of the icon step: six lines, each ended by CR LF. G is the group name, P the path
// field's text as it stands; command lines are P with a backslash (when it has none at its end) and the
// file name, not collapsed, and every item's working folder is P.
std::string ProgramGroupCommands(std::string_view groupName, std::string_view pathField);

// The message for a group name that the program-group service would refuse (its IsQuotableText: a
// double quote, a square bracket, a control character or one of Windows-1252's unassigned bytes) or
// that would name a folder inside the menu ("/", a backslash); nothing for a name it carries. The Icons
// page asks this before anything is copied, so no run fails at the service after its files are in place.
std::optional<std::string> GroupNameRefusal(std::string_view groupName);

// The Complete page's first text: the product's words for a complete run; for a run that skipped files
// the installed names of those files ("... but the files Kavrin_UC.hlp and Register.txt were not
// installed.  Run the installation again to install them."); and whether the icon step failed.
std::string CompletionText(const std::vector<std::string>& skippedFiles, bool iconsFailed);

}  // namespace kuc::installer
