// The installer's way of joining paths: a backslash between two parts, then every run of backslashes
// collapsed to one with ReplaceText, so that a folder given with or without its trailing backslash yields
// the same path:
//
//   JoinPath("C:\\Program Files\\Kavrin_UC\\", "Remover.exe")  -> "C:\\Program Files\\Kavrin_UC\\Remover.exe"
//   JoinPath("C:\\", "\\Tools")                                   -> "C:\\Tools"
#pragma once

#include <string>
#include <string_view>

namespace kuc::installer {

// Sets result to source with the first occurrence of find replaced by replacement, again and again from
// the start, until find no longer occurs ("a\\\\\\b" with "\\\\" by "\\" gives "a\\b"). A replacement that
// holds find would never end: such a call, and an empty find, are refused (false) and leave result as it
// was.
bool ReplaceText(std::string_view find, std::string_view replacement, std::string& result, std::string_view source);

// Runs of backslashes collapsed to one.
std::string CollapseBackslashes(std::string_view path);

// first, a backslash and second, with runs of backslashes collapsed.
std::string JoinPath(std::string_view first, std::string_view second);

}  // namespace kuc::installer
