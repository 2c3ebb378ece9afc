// Starting a program that nobody waits for, as the shell starts a program on the desktop.
//
// The program runs in a session of its own, with standard input, output and error on /dev/null, no file
// descriptor of ours beyond those, every signal at its default action and an empty signal mask. It is
// started through an intermediate process that ends as soon as the program has been started, so the
// program is never our child: the system's reaper takes it when it ends, and no zombie is left behind.
// Nothing goes through a shell; each argument reaches the program as it stands.
#pragma once

#include <string>
#include <vector>

namespace kuc::shell {

struct DetachedStart {
  std::string program;                 // Linux path, or a bare name looked up on PATH when searchPath is set
  std::vector<std::string> arguments;  // after argv[0], UTF-8
  std::string workingFolder;           // Linux path; empty keeps ours
  bool searchPath = false;
};

// 0 once the program has been started (its exec succeeded), else the errno of the failure: ENOENT when
// there is no such program, EACCES when it may not be run, ENOEXEC when it is not a program, and so on.
int StartDetached(const DetachedStart& start);

}  // namespace kuc::shell
