/*
 * Collects the day and month names from the C library and converts each from the locale's
 * character set through UTF-8 to Windows-1252. It reads them from a locale object of its own, so
 * the process's global locale is neither consulted nor changed.
 */
#include "platform/locale/date_names.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/codepage/cp1252.h"

namespace kuc::locale {
namespace {

// A name in the locale's own character set, as UTF-8 (unchanged when it is already UTF-8 or ASCII).
std::string ToUtf8(std::string_view text, const char* codeset) {
  if (!codeset || std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "ANSI_X3.4-1968") == 0) {
    return std::string(text);
  }
  const iconv_t converter = ::iconv_open("UTF-8", codeset);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string in(text);
  // Four output bytes per input byte, plus four, leave room for names that grow in UTF-8; a 7-byte
  // name gets 32. Were the buffer too small, iconv would fail and the name would stay unconverted.
  std::vector<char> out(in.size() * 4 + 4);
  char* inPointer = in.data();
  std::size_t inLeft = in.size();
  char* outPointer = out.data();
  std::size_t outLeft = out.size();
  const bool converted = ::iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<std::size_t>(-1);
  ::iconv_close(converter);
  return converted ? std::string(out.data(), out.size() - outLeft) : std::string(text);
}

}  // namespace

LongDateNames UserLongDateNames() {
  constexpr nl_item kDays[] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
  constexpr nl_item kMonths[] = {MON_1, MON_2, MON_3, MON_4, MON_5, MON_6, MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
  // LC_TIME supplies the names and LC_CTYPE the character set reported by CODESET, so both
  // categories are loaded.
  locale_t user = ::newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr))
    user = ::newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
  LongDateNames names;
  // With no locale at all, the caller gets nineteen empty strings.
  if (user == static_cast<locale_t>(nullptr)) return names;
  const char* codeset = ::nl_langinfo_l(CODESET, user);
  const auto name = [&](nl_item item) {
    // The text belongs to the locale object, so it is copied here, before freelocale.
    return codepage::Utf8ToCp1252Lossy(ToUtf8(::nl_langinfo_l(item, user), codeset));
  };
  for (std::size_t i = 0; i < names.weekdays.size(); ++i) names.weekdays[i] = name(kDays[i]);
  for (std::size_t i = 0; i < names.months.size(); ++i) names.months[i] = name(kMonths[i]);
  ::freelocale(user);
  return names;
}

}  // namespace kuc::locale
