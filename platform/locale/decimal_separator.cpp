#include "locale/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace kuc::locale {

char DecimalSeparator() {
  const locale_t user = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return '.';
  const char* radix = ::nl_langinfo_l(RADIXCHAR, user);
  const char separator = radix && std::strlen(radix) == 1 ? radix[0] : '.';
  ::freelocale(user);
  return separator;
}

}  // namespace kuc::locale
