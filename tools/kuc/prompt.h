// kuc's interactive prompt, when it runs on a terminal with no question: a line a question, with the
// line editing and history of editline (libedit) and Tab completing unit and category names; Ctrl+D or
// "quit" leaves. The history is kept in $XDG_STATE_HOME/kavrin-uc/history (~/.local/state/... when the
// variable is not set).
#pragma once

#include <optional>
#include <string>

#include "tools/kuc/output.h"
#include "tools/kuc/session.h"

namespace kuc::tool {

// The history file's path; nothing when neither XDG_STATE_HOME nor HOME is set to an absolute path.
std::optional<std::string> HistoryPath();

// Runs the prompt on the terminal until the user leaves; returns 0.
int RunPrompt(const Session& session, const Output& output, char decimalSeparator);

}  // namespace kuc::tool
