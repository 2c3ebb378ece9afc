/*
 * Gives the calling process's id from getpid as an int.
 */
#include "platform/shell/own_process.h"

#include <unistd.h>

namespace kuc::shell {

int OwnProcessId() { return static_cast<int>(::getpid()); }

}  // namespace kuc::shell
