// The help file's text and topics, without windows.
//
// A help file (writer.hlp) is one HTML page. Each topic begins at a named anchor: "contents" for the
// contents topic, "context-N" for help context N (1 input window, 2 output window, 3 preferences window,
// 4 messages). The page declares its encoding in a meta tag; UTF-8 and Windows-1252 are understood:
//
//   <meta charset="utf-8">
//   <meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
#pragma once

#include <string>
#include <string_view>

namespace kuc::help {

inline constexpr std::string_view kContentsAnchor = "contents";

// The anchor of a help context: 0 (and any number below 1) is the contents topic, "contents"; N is
// "context-N".
std::string TopicAnchor(int context);

// The page as UTF-8. The declared encoding decides: "utf-8" keeps the bytes (a byte order mark is
// dropped); "windows-1252", and "iso-8859-1" and "us-ascii", which browsers read as Windows-1252 too,
// are converted. Without a declaration a page that is valid UTF-8 is taken as UTF-8, any other as
// Windows-1252. Only the first 1024 bytes are searched for the declaration, as browsers search them.
std::string HelpTextToUtf8(std::string_view bytes);

}  // namespace kuc::help
