// A server program that a test starts in the foreground (nginx, tinyproxy), stopped when the object goes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/converter/update/support/loopback.h"
#include "tests/support/process.h"

namespace kuc::test {

class ServerProcess {
 public:
  // Starts the program with its output in log and waits until every endpoint accepts connections.
  // Nothing when the program ends first (its port was taken, say) or is not ready within ten seconds.
  static std::unique_ptr<ServerProcess> Start(const std::string& program, const std::vector<std::string>& arguments,
                                              const std::filesystem::path& log, const std::vector<Endpoint>& endpoints);

 private:
  ServerProcess(const std::string& program, const std::vector<std::string>& arguments, const std::filesystem::path& log)
      : process_(program, arguments, {}, log) {}
  BackgroundProcess process_;
};

// The program's full path: the first of the folders (then PATH) that holds it; empty when none does.
std::string FindProgram(const std::string& name, const std::vector<std::string>& folders = {"/usr/sbin", "/usr/bin"});

}  // namespace kuc::test
