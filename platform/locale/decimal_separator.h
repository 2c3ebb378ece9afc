// The decimal separator of the user's locale settings, which every number the programs read or write uses.
#pragma once

namespace kuc::locale {

// The separator of the numeric locale the environment names (LC_ALL, LC_NUMERIC, LANG): "," for de_DE,
// "." for en_GB and for the C locale. A separator that is not a single character falls back to ".".
char DecimalSeparator();

}  // namespace kuc::locale
