#include "platform/locale/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace kuc::locale {
namespace {

// The name of the locale that numbers are written in, as the C library chooses it: LC_ALL, then
// LC_NUMERIC, then LANG, an empty value counting as unset; "C" when none is set.
std::string_view NumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    if (const char* value = std::getenv(variable); value && *value) return value;
  }
  return "C";
}

// The C locale in any of its names ("C", "POSIX", "C.UTF-8", "C.utf8") writes a full stop. Told here,
// so that a program started in it reads no locale file (and no alias table) to learn that.
bool IsCLocale(std::string_view name) { return name == "C" || name == "POSIX" || name.starts_with("C."); }

}  // namespace

char DecimalSeparator() {
  if (IsCLocale(NumericLocaleName())) return '.';
  const locale_t user = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return '.';
  const char* radix = ::nl_langinfo_l(RADIXCHAR, user);
  const char separator = radix && std::strlen(radix) == 1 ? radix[0] : '.';
  ::freelocale(user);
  return separator;
}

}  // namespace kuc::locale
