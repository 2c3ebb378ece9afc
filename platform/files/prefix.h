// The prefix folder, made on first use as Wine makes its own:
//
//   PREFIX/                      mode 0700: the machine's state for this user (files/paths.h)
//     dosdevices/c:  -> ../drive_c
//     dosdevices/z:  -> /
//     drive_c/
//     user.reg, system.reg       the registry's hives (platform/registry)
//
// A user adds a drive by adding a link: ln -s /media/ann/stick "PREFIX/dosdevices/e:".
#pragma once

#include <string>

#include "platform/base/result.h"

namespace kuc::files {

// Makes whatever of the layout above is missing and gives the prefix's Linux path; links and folders
// that exist are left as they are. The error names what could not be made and why.
Result<std::string, std::string> EnsurePrefixFolder();

}  // namespace kuc::files
