// Texts cross into Qt here and only here: the core's Windows-1252 strings become QStrings and back.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kuc::ui {

QString ToQt(std::string_view cp1252);
std::string FromQt(const QString& text);  // characters outside Windows-1252 become '?'

}  // namespace kuc::ui
