// The running program's own process id (GetCurrentProcessId), as a helper that waits for it to end is told.
#pragma once

namespace kuc::shell {

int OwnProcessId();

}  // namespace kuc::shell
