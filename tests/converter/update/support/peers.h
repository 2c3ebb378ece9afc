// Real HTTP peers for the client's tests: nginx as the web server and tinyproxy as the proxy, each started
// in the foreground with a configuration of the test's own in a folder of the test's own (pid file, logs
// and temporary files there too), so that it runs the same as root and as any user, and stopped when the
// object goes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/converter/update/support/loopback.h"
#include "tests/converter/update/support/server_process.h"

namespace kuc::test {

// One server block of nginx. Its directives may name the endpoints of the server's sites as {ADDRESS0},
// {PORT0}, {PORT1}, ...: "location = /old { return 302 http://localhost:{PORT1}/new; }".
struct NginxSite {
  std::string address;  // empty for an address of its own
  std::filesystem::path root;
  std::string directives;
  // HTTPS with this certificate and key, when given; plain HTTP otherwise.
  std::filesystem::path certificate = {};
  std::filesystem::path key = {};
};

class NginxServer {
 public:
  // Nothing (and a failed assertion's message in problem) when nginx is missing or does not start.
  static std::unique_ptr<NginxServer> Start(const std::filesystem::path& folder, const std::vector<NginxSite>& sites,
                                            std::string& problem);

  const Endpoint& Site(std::size_t index) const { return endpoints_.at(index); }
  // One line per request of the site: "HEAD /system/kuc1a.bin HTTP/1.0" 200 "Kavrin Unit Convertor"
  std::string AccessLog(std::size_t site) const;

 private:
  NginxServer() = default;
  std::filesystem::path folder_;
  std::vector<Endpoint> endpoints_;
  std::unique_ptr<ServerProcess> process_;
};

class TinyproxyServer {
 public:
  // On an address of its own, on the port given or (0) on a free one.
  static std::unique_ptr<TinyproxyServer> Start(const std::filesystem::path& folder, std::uint16_t port,
                                                std::string& problem);

  const Endpoint& Where() const { return endpoint_; }
  std::string Log() const;

 private:
  TinyproxyServer() = default;
  std::filesystem::path folder_;
  Endpoint endpoint_;
  std::unique_ptr<ServerProcess> process_;
};

}  // namespace kuc::test
