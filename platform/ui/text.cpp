#include "platform/ui/text.h"

#include "platform/codepage/cp1252.h"

namespace kuc::ui {

// Every Windows-1252 byte is one character of the Basic Multilingual Plane: one UTF-16 unit a byte.
QString ToQt(std::string_view cp1252) {
  QString text(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : cp1252) *out++ = QChar(static_cast<char16_t>(codepage::CodePoint(static_cast<unsigned char>(c))));
  return text;
}

// One '?' for each character the code page lacks: a pair of surrogates is one character, a surrogate
// without its other half is one too.
std::string FromQt(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
      ++i;
      out += '?';
      continue;
    }
    out += static_cast<char>(codepage::ByteOf(unit).value_or('?'));
  }
  return out;
}

}  // namespace kuc::ui
