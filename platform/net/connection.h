// The seam between the HTTP client and the network, in place of Windows Sockets: a Network looks host
// names up and opens TCP connections; a Connection sends and receives over one of them and closes it when
// it goes. The program uses the system's network (system_network.h); tests and fuzz targets hand the
// client a MemoryNetwork (memory_network.h) that answers from bytes in memory.
//
// Every wait has a time limit, so that a silent server cannot hold the program for ever. A limit of zero
// (or less) waits without end, as plain blocking sockets do.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/base/result.h"
#include "platform/net/ipv4_address.h"

namespace kuc::net {

using TimeLimit = std::chrono::milliseconds;

// What one receive brought.
struct Received {
  enum class Kind {
    Data,      // count bytes, at least one
    Closed,    // the peer has ended the connection
    Failed,    // the system reported an error (error holds its WinSock code)
    TimedOut,  // nothing arrived within the time limit
  };
  Kind kind = Kind::Closed;
  std::size_t count = 0;
  std::uint16_t error = 0;
};

// The state of a connection as its peer address shows it (WinSock's getpeername).
enum class PeerState {
  Connected,     // the peer's address can be obtained
  NotConnected,  // WSAENOTCONN
  Error,         // any other failure
};

class Connection {
 public:
  virtual ~Connection() = default;  // closes the connection

  // One receive of at most out.size() bytes (at least one byte is asked for).
  virtual Received Receive(std::span<std::byte> out, TimeLimit limit) = 0;

  // Sends all of the bytes unless the connection fails first; says whether all went.
  virtual bool Send(std::span<const std::byte> bytes) = 0;

  virtual PeerState Peer() const = 0;
};

struct ConnectFailure {
  bool timedOut = false;    // the server did not answer within the time limit
  std::uint16_t error = 0;  // else the WinSock code of the failure: 10061 for a refused connection
};

class Network {
 public:
  virtual ~Network() = default;

  // The system's host lookup: the first IPv4 address of a name, or nothing when the lookup fails or gives
  // no IPv4 address.
  virtual std::optional<Ipv4Address> LookUpHost(const std::string& name) = 0;

  // A TCP connection to the address and port.
  virtual Result<std::unique_ptr<Connection>, ConnectFailure> Connect(Ipv4Address address, std::uint16_t port,
                                                                      TimeLimit limit) = 0;
};

}  // namespace kuc::net
