// kuc rates update: handed to kuc-rates, the program beside kuc that fetches the day's exchange rates
// (rates_update_command.h). kuc is linked statically for its speed at every conversion, and libcurl,
// which the fetch opens, cannot start its threads in such a program.
#pragma once

#include "tools/kuc/data_commands.h"
#include "tools/kuc/output.h"

namespace kuc::tool {

// Starts kuc-rates of kuc's own folder in kuc's place, with the command's words and the --data that kuc
// was given; returns only when it cannot be started (its message, status 2).
int Rates(const Command& command, const Output& output);

}  // namespace kuc::tool
