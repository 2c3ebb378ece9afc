// The help file's topics and decoding, without windows.
#include "platform/help/help_text.h"

#include <gtest/gtest.h>

namespace kuc::help {
namespace {

// Context 0 is the contents, and a negative number must fall back to it rather than make an anchor
// of its own.
TEST(TopicAnchor, NamesTheContentsAndEachHelpContext) {
  EXPECT_EQ(TopicAnchor(0), "contents");
  EXPECT_EQ(TopicAnchor(-1), "contents");
  EXPECT_EQ(TopicAnchor(1), "context-1");
  EXPECT_EQ(TopicAnchor(4), "context-4");
}

struct DecodeCase {
  const char* what;
  // A literal converts to std::string only up to its first zero byte, so a row holding one would
  // need an explicit length.
  std::string bytes;
  std::string utf8;
};

TEST(HelpTextToUtf8, DecodesAsThePageDeclares) {
  // At 1100 bytes the filler puts the declaration past the first 1024, so that row counts as
  // undeclared and its E9 becomes C3 A9.
  const std::string filler(1100, ' ');
  // In the undeclared rows valid UTF-8 is kept, and other bytes are read one by one as
  // windows-1252. The overlong C0 AF thus becomes U+00C0 and U+00AF, written C3 80 C2 AF.
  const DecodeCase cases[] = {
      {"utf-8 declared", "<meta charset=\"utf-8\">caf\xC3\xA9", "<meta charset=\"utf-8\">caf\xC3\xA9"},
      {"windows-1252 declared", "<meta charset=windows-1252>caf\xE9 \x80",
       "<meta charset=windows-1252>caf\xC3\xA9 \xE2\x82\xAC"},
      {"http-equiv form", "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=Windows-1252\">\xA3",
       "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=Windows-1252\">\xC2\xA3"},
      {"iso-8859-1 read as windows-1252", "<meta charset='iso-8859-1'>\x93q\x94",
       "<meta charset='iso-8859-1'>\xE2\x80\x9Cq\xE2\x80\x9D"},
      {"utf-8 declared but invalid stays for Qt to replace", "<meta charset=utf-8>\xE9", "<meta charset=utf-8>\xE9"},
      {"byte order mark", "\xEF\xBB\xBF<p>caf\xC3\xA9", "<p>caf\xC3\xA9"},
      {"undeclared, valid utf-8", "<p>\xE2\x86\x92 caf\xC3\xA9", "<p>\xE2\x86\x92 caf\xC3\xA9"},
      {"undeclared, not utf-8", "<p>caf\xE9", "<p>caf\xC3\xA9"},
      {"undeclared, overlong utf-8 form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"undeclared, cut-off sequence", "ab\xE2\x86", "ab\xC3\xA2\xE2\x80\xA0"},
      {"unknown encoding falls back", "<meta charset=koi8-r>\xE9", "<meta charset=koi8-r>\xC3\xA9"},
      {"declaration past 1024 bytes is not seen", filler + "<meta charset=utf-8>\xE9",
       filler + "<meta charset=utf-8>\xC3\xA9"},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(HelpTextToUtf8(c.bytes), c.utf8) << c.what;
  }
}

}  // namespace
}  // namespace kuc::help
