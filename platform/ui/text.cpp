#include "ui/text.h"

#include "codepage/cp1252.h"

namespace kuc::ui {

QString ToQt(std::string_view cp1252) { return QString::fromStdString(codepage::Cp1252ToUtf8(cp1252)); }

std::string FromQt(const QString& text) { return codepage::Utf8ToCp1252Lossy(text.toStdString()); }

}  // namespace kuc::ui
