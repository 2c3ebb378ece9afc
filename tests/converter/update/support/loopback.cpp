/*
 * Picks random loopback addresses, asks the system for a port unused on one of them, and probes
 * whether an endpoint takes connections. FreePort closes its probe socket before it returns, so
 * the port is only a hint: another process may take it first, and a caller has to be ready to try
 * again.
 */
#include "tests/converter/update/support/loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

namespace kuc::test {
namespace {

sockaddr_in SocketAddress(const std::string& address, std::uint16_t port) {
  sockaddr_in result{};
  result.sin_family = AF_INET;
  result.sin_port = htons(port);
  ::inet_pton(AF_INET, address.c_str(), &result.sin_addr);
  return result;
}

std::mt19937& Random() {
  static std::mt19937 random(std::random_device{}());
  return random;
}

}  // namespace

std::string Endpoint::Url(const std::string& path) const { return "http://" + Text() + path; }

std::string RandomLoopbackAddress() {
  std::uniform_int_distribution<int> part(1, 254);
  return "127." + std::to_string(part(Random())) + "." + std::to_string(part(Random())) + "." +
         std::to_string(part(Random()));
}

std::uint16_t FreePort(const std::string& address) {
  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Port 0 lets bind choose a free port, and getsockname then writes the chosen one into bound.
  sockaddr_in bound = SocketAddress(address, 0);
  socklen_t length = sizeof bound;
  std::uint16_t port = 0;
  if (::bind(probe, reinterpret_cast<sockaddr*>(&bound), sizeof bound) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&bound), &length) == 0) {
    port = ntohs(bound.sin_port);
  }
  ::close(probe);
  return port;
}

bool Accepts(const Endpoint& endpoint) {
  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in target = SocketAddress(endpoint.address, endpoint.port);
  const bool connected = ::connect(probe, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0;
  ::close(probe);
  return connected;
}

}  // namespace kuc::test
