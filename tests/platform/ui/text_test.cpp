// Texts crossing into Qt and back: every byte of Windows-1252 is its own character, and a character the
// code page lacks comes back as one '?'.
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage/cp1252.h"

namespace kuc::ui {
namespace {

TEST(QtText, EveryByteCrossesAndComesBackAsItWas) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const QString text = ToQt(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(text, QString::fromStdString(codepage::Cp1252ToUtf8(all)));
  EXPECT_EQ(FromQt(text), all);
}

TEST(QtText, CharactersTheCodePageLacksBecomeOneQuestionMarkEach) {
  const struct {
    QString text;
    std::string expected;
  } cases[] = {
      {QString::fromUtf8("\xE2\x82\xAC 5 \xC2\xB5m"), "\x80 5 \xB5m"},  // euro sign, micro sign
      {QString::fromUtf8("\xC4\x80"), "?"},                             // U+0100, beyond the code page
      {QString::fromUtf8("a\xF0\x9F\x98\x80z"), "a?z"},                 // a pair of surrogates
      {QString(QChar(0xD83D)) + "z", "?z"},                             // a lone high surrogate
      {"z" + QString(QChar(0xDE00)), "z?"},                             // a lone low surrogate
      {QString(QChar(0xD83D)), "?"},                                    // cut off at the end
      {QString(), ""},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(FromQt(text), expected) << text.toStdString();
    EXPECT_EQ(FromQt(text), codepage::Utf8ToCp1252Lossy(text.toStdString())) << text.toStdString();
  }
}

}  // namespace
}  // namespace kuc::ui
