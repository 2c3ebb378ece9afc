// Loopback addresses and ports for the servers the HTTP tests start. Tests of two build trees run at the
// same time, so every server gets an address of its own in 127.0.0.0/8 ("127.83.4.19") and a port that
// was free there a moment ago; a server that still finds its port taken is started again elsewhere.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/file_contents.h"     // the HTTP tests' files
#include "tests/support/temporary_folder.h"  // the HTTP tests' folders

namespace kuc::test {

struct Endpoint {
  std::string address;
  std::uint16_t port = 0;

  // "http://127.83.4.19:40211" + path
  std::string Url(const std::string& path = "") const;
  std::string Text() const { return address + ":" + std::to_string(port); }
};

std::string RandomLoopbackAddress();

// A port on which nothing listened on the address when asked (0 when none could be had).
std::uint16_t FreePort(const std::string& address);

// Whether a TCP connection to the endpoint can be made now.
bool Accepts(const Endpoint& endpoint);

}  // namespace kuc::test
