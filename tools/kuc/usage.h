// What kuc says of itself: the usage after a usage error, and --help.
#pragma once

namespace kuc::tool {

// Adjacent literals join into one string at compile time, so every piece must end in its own \n or
// two forms run together on one line. The first piece opens with "usage: ", seven characters, and
// the later ones with seven spaces, which lines up every "kuc" in the printed text. kHelp below
// explains the same forms at length, so a form changed here has to be changed there too.
inline constexpr const char* kUsage =
    "usage: kuc [--data FILE] [--json] QUANTITY UNIT... [[to|in|->] UNIT]\n"
    "       kuc [--data FILE] [--json]                 questions from standard input, or the prompt\n"
    "       kuc [--data FILE] [--json] categories\n"
    "       kuc [--data FILE] [--json] units CATEGORY\n"
    "       kuc [--data FILE] [--json] convert [--clipboard] QUANTITY CATEGORY UNIT [--to UNIT]\n"
    "       kuc [--data FILE] names commands|categories|units [CATEGORY]\n"
    "       kuc [--data FILE] rates update [--from URL] [--ca-file FILE]\n"
    "       kuc --help\n";

// The text is written for the screen after two readings, the C++ compiler's and then the user's
// shell. "5\\'11\\\" cm" prints as 5\'11\" cm, whose backslashes keep the shell from opening a
// quotation, and "\\n" prints as the two characters \n for the shell's own printf. The quotes
// around 2*(3+4) are printed for the same reason: a shell would otherwise interpret the star and
// the brackets. Escapes make a source line longer than its printed one, so judge the column of the
// descriptions by the output.
inline constexpr const char* kHelp =
    "Converts a quantity into every unit of its category, or into one unit, as the converter's output\n"
    "window shows it.\n"
    "\n"
    "  QUANTITY UNIT [UNIT]  kuc 60 mph km/h, kuc 34 cm in in, kuc 60 mph to km/h, kuc 1 \"US cup\" mL;\n"
    "                       several parts are added (kuc 5 ft 11 in cm, kuc 5\\'11\\\" cm); the quantity may\n"
    "                       be arithmetic (kuc 100/3 km mi, kuc '2*(3+4)' ft m); fuel economy and fuel\n"
    "                       consumption convert into each other (kuc 30 mpg L/100km). Units by name,\n"
    "                       bracket symbol (TB) or alias (degF, kph, sq ft); F and C are the temperatures\n"
    "                       when the other unit is one. Without the second UNIT, every unit's line.\n"
    "  (no command)         a question a line from standard input (printf '34 cm in\\n' | kuc); on a\n"
    "                       terminal, a prompt with line editing, history and Tab completion\n"
    "  categories           the category names, in file order\n"
    "  units CATEGORY       each unit's record position, name, list name, lowest and highest quantity\n"
    "  convert QUANTITY CATEGORY UNIT\n"
    "                       the result sentence and every result line (name|value)\n"
    "    --clipboard        each line as a click on its icon copies it (\"0.3048 metres\")\n"
    "    --to UNIT          only that unit's line, as copied (\"42.16481 kilometres\")\n"
    "  names ...            the command, category or unit names, one a line (for shell completion)\n"
    "  rates update         the day's euro reference exchange rates fetched over HTTPS (from the\n"
    "                       European Central Bank, or --from URL; --ca-file FILE: the only\n"
    "                       certificate authorities trusted) and taken into the data file\n"
    "  --data FILE          another data file than the one in use (the user's own copy in\n"
    "                       ~/.local/share/kavrin-uc/ when there is one, else the program folder's)\n"
    "  --json               each answer as one JSON object a line; errors as JSON on standard error\n"
    "\n"
    "Names are found without regard to case, units by their singular or plural form too. The quantity uses\n"
    "the locale's decimal separator and must lie within the unit's limits. Currency answers say the day\n"
    "of their exchange rates on standard error. Exit status: 0 done, 1 usage error or unknown name,\n"
    "2 data-file error, a quantity outside its unit's limits, or rates not fetched or not taken.\n"
    "See kuc(1).\n";

}  // namespace kuc::tool
