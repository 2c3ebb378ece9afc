// MemoryNetwork: a network in memory, for tests and fuzz targets of the HTTP client. Each connection that
// the client opens is answered by the next scripted peer: its reply arrives in pieces of a chosen size,
// then the peer closes, or stays silent so that the next receive runs out of time, or resets the
// connection. Everything the client
// sends is recorded, one entry per send, with the address and port it connected to. Nothing leaves the
// process.
//
//   MemoryNetwork network;
//   network.peers.push_back(MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\n"));
//   network.peers.push_back(MemoryNetwork::Peer::Replying("HTTP/1.0 200 OK\r\n\r\nbody"));
//   ... run the client over network ...
//   network.connections[1].sends  // {"GET / HTTP/1.0\r\n", "User-Agent: ...\r\n", "\r\n"}
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/net/connection.h"

namespace kuc::net {

class MemoryNetwork final : public Network {
 public:
  struct Peer {
    std::string reply;
    std::size_t piece = 0;                 // bytes per receive at most; 0 for as many as asked
    bool silentAfterReply = false;         // times out instead of closing once the reply is delivered
    std::optional<ConnectFailure> refuse;  // the connection is not made at all
    bool resetAfterReply = false;          // the receive after the reply fails (WSAECONNRESET)

    static Peer Replying(std::string reply, std::size_t piece = 0) { return {std::move(reply), piece, false, {}}; }
    static Peer SilentAfter(std::string reply) { return {std::move(reply), 0, true, {}}; }
    static Peer Refusing(ConnectFailure failure) { return {{}, 0, false, failure}; }
    static Peer ResetAfter(std::string reply, std::size_t piece = 0) {
      return {std::move(reply), piece, false, {}, true};
    }
  };

  struct ConnectionRecord {
    Ipv4Address address;
    std::uint16_t port = 0;
    std::vector<std::string> sends;
    std::size_t receives = 0;  // receive calls made, also those that brought nothing
    bool closed = false;       // the client has closed it
  };

  // Names that LookUpHost knows; every other name fails.
  std::map<std::string, Ipv4Address> hosts;
  // The peers answering the first, second, ... connection; further connections are refused.
  std::vector<Peer> peers;
  // Every connection the client asked for, in order, also those refused.
  std::vector<ConnectionRecord> connections;

  std::optional<Ipv4Address> LookUpHost(const std::string& name) override;
  Result<std::unique_ptr<Connection>, ConnectFailure> Connect(Ipv4Address address, std::uint16_t port,
                                                              TimeLimit limit) override;

  // What the client sent on one connection, all sends joined.
  std::string SentOn(std::size_t connection) const;
};

}  // namespace kuc::net
