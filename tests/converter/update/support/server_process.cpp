/*
 * Starts a server program and returns it only when each of its endpoints has accepted a
 * connection, and finds programs by name. A failed Start returns null and drops the ServerProcess,
 * and with it the process it holds.
 */
#include "tests/converter/update/support/server_process.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace kuc::test {

std::unique_ptr<ServerProcess> ServerProcess::Start(const std::string& program,
                                                    const std::vector<std::string>& arguments,
                                                    const std::filesystem::path& log,
                                                    const std::vector<Endpoint>& endpoints) {
  std::unique_ptr<ServerProcess> server(new ServerProcess(program, arguments, log));
  if (!server->process_.Started()) return nullptr;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Endpoints are probed in order, and one that has accepted is not asked again. The check that
  // the program still runs comes before each probe, so an early end is noticed at once and not at
  // the deadline.
  for (std::size_t ready = 0; ready < endpoints.size();) {
    if (!server->process_.Running()) return nullptr;
    if (Accepts(endpoints[ready])) {
      ++ready;
      continue;
    }
    if (std::chrono::steady_clock::now() > deadline) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return server;
}

std::string FindProgram(const std::string& name, const std::vector<std::string>& folders) {
  std::vector<std::string> candidates = folders;
  if (const char* path = std::getenv("PATH")) {
    std::stringstream parts(path);
    for (std::string folder; std::getline(parts, folder, ':');) candidates.push_back(folder);
  }
  for (const std::string& folder : candidates) {
    const std::string full = folder + "/" + name;
    // A file that this user may not execute is passed over, and the search goes on.
    if (::access(full.c_str(), X_OK) == 0) return full;
  }
  return {};
}

}  // namespace kuc::test
