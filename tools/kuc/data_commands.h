// kuc's commands over the data file's lists, the converter's own way of asking:
//
//   kuc categories                     the category names in file order
//   kuc units CATEGORY                 each unit's record position, name, list name, MinValue, MaxValue
//   kuc convert [--clipboard] QUANTITY CATEGORY UNIT [--to UNIT]
//                                      the result sentence and every result line, or --to's line alone
//
// Each reads the data file once. Names are found without regard to case, a unit by its singular or plural
// form as well ("26.2 length Miles --to km" fails only on "km", and suggests the nearest names).
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "converter/data/data_file_snapshot.h"
#include "tools/kuc/output.h"

namespace kuc::tool {

// A command line after the options kuc itself takes (--data, --json, --help).
struct Command {
  std::string dataPath;           // a Linux path, as given: no drive is looked up for it
  bool dataNamed = false;         // --data named it (else it is the data file in use)
  std::string name;               // the command word
  std::vector<std::string> args;  // the words after it, UTF-8, as given (a "--" among them kept)
  char decimalSeparator = '.';
};

// Whether the argument is an option ("--to", "-x") rather than an operand ("-40", "-.5", "->", "--").
bool IsOption(std::string_view arg);

// The data file the command names, read once; or the exit status of its failure (reported).
std::variant<data::DataFileSnapshot, int> ReadDataFile(const Command& command, const Output& output);

// "kuc: problem", then the usage; returns 1.
int Usage(const std::string& problem, const Output& output);

int Categories(const Command& command, const Output& output);
int Units(const Command& command, const Output& output);
int Convert(const Command& command, const Output& output);

// "kuc names categories|units [CATEGORY]": the names kuc takes, one a line, for shell completion: the
// category names, every unit's list name ("centimetres"), or those of one category.
int NamesOf(const Command& command, const Output& output);

}  // namespace kuc::tool
