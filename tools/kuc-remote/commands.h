// kuc-remote's commands, a file each: each takes its command line's options and operands and returns the
// exit status (arguments.h).
#pragma once

#include "tools/kuc-remote/arguments.h"

namespace kuc::remote {

int Build(const Arguments& arguments);   // build_command.cpp
int Check(const Arguments& arguments);   // check_command.cpp
int Fetch(const Arguments& arguments);   // fetch_command.cpp
int Keygen(const Arguments& arguments);  // keygen_command.cpp
int Sign(const Arguments& arguments);    // sign_command.cpp
int Verify(const Arguments& arguments);  // verify_command.cpp

}  // namespace kuc::remote
