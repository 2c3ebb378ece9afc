// Programs a test starts: run to their end with what they wrote collected (RunProcess), or beside the test
// and stopped when the object goes (BackgroundProcess: a display server, a web server, the converter
// itself). Either way the program has the test's environment with the given variables changed; in a
// build for another processor, a program of the build runs under that processor's emulator.
//
//   const ProcessResult listed = RunProcess(kKuc, {"units", "length"});
//   BackgroundProcess server("/usr/bin/Xvfb", {":91"});
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kuc::test {

struct ProcessResult {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs program with arguments, standard input from input, in the environment of the test with the given
// variables changed.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input = {}, const std::map<std::string, std::string>& environment = {});

class BackgroundProcess {
 public:
  // Standard input from /dev/null; standard output to /dev/null and standard error the test's, or both
  // added to the end of the file `output` (a server's log) when one is given.
  BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                    const std::map<std::string, std::string>& environment = {},
                    const std::filesystem::path& output = {});
  // Stops the program (SIGTERM, and SIGKILL when it has not ended within two seconds).
  ~BackgroundProcess();
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  bool Running();
  // Waits until the program ends of itself: its exit status, or -1 when it did not exit normally.
  int Wait();

 private:
  pid_t pid_ = -1;
};

}  // namespace kuc::test
