// Questions read from standard input, one a line, as in printf '34 cm in\n60 mph km/h\n' | kuc: each
// line answered in turn (or refused, naming its line, and the rest go on). Blank lines and lines
// beginning with "#" are passed over; "quit" ends the reading.
#pragma once

#include "tools/kuc/output.h"
#include "tools/kuc/session.h"

namespace kuc::tool {

// Reads the descriptor to its end; returns 0 when every question was answered, else the highest exit
// status of those that were not. A line longer than a question may be (or not UTF-8, or holding a
// character the data file cannot hold) is refused as such, and the reading goes on after it.
int AnswerLines(const Session& session, const Output& output, int fd);

}  // namespace kuc::tool
