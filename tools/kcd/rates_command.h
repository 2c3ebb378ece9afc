// kcd rates RATES.xml --data FILE -o OUT [--source SRC]: a data file with a day's reference rates.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/kcd/source_text.h"

namespace kuc::kcd {

// The currency code of every unit of the source's category "Currency", by unit name as stored: its
// "units" column ("US dollar(s)" -> "USD").
std::map<std::string, std::string> CurrencyCodesOf(const DataSource& source);

// The same as C++ source for the programs that fetch rates without the source at hand: one initializer
// line per currency, {"US dollar(s)", "USD"}, each a string literal of its Windows-1252 bytes.
std::string CurrencyCodeTable(const DataSource& source);

// The arguments after "rates"; the exit status (0, 1 for a usage or data error, 2 for a file error).
int RatesCommand(const std::vector<std::string>& arguments);

}  // namespace kuc::kcd
