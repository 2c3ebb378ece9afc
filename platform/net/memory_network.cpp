/*
 * Plays scripted peers to the client without a socket. Connect appends a record for each attempt
 * and pairs it with the peer at the same index, and the connection it returns then serves that
 * peer's reply and notes sends and receives in the record. The connection holds a reference to its
 * network, so the network has to outlive it.
 */
#include "platform/net/memory_network.h"

#include <algorithm>
#include <cstring>

#include "platform/net/winsock_codes.h"

namespace kuc::net {
namespace {

class MemoryConnection final : public Connection {
 public:
  MemoryConnection(MemoryNetwork& network, std::size_t index, MemoryNetwork::Peer peer)
      : network_(network), index_(index), peer_(std::move(peer)) {}
  ~MemoryConnection() override {
    if (ConnectionRecord* record = Record()) record->closed = true;
  }

  Received Receive(std::span<std::byte> out, TimeLimit) override {
    if (ConnectionRecord* record = Record()) ++record->receives;
    const std::size_t left = peer_.reply.size() - delivered_;
    // The reset is tested first, so it wins over silentAfterReply when both are set.
    if (left == 0 && peer_.resetAfterReply) return {Received::Kind::Failed, 0, kWsaEConnReset};
    if (left == 0) return {peer_.silentAfterReply ? Received::Kind::TimedOut : Received::Kind::Closed, 0, 0};
    std::size_t count = std::min(out.size(), left);
    // A reply of 10 bytes with piece 4 reaches a large buffer as 4, 4 and 2 bytes.
    if (peer_.piece > 0) count = std::min(count, peer_.piece);
    std::memcpy(out.data(), peer_.reply.data() + delivered_, count);
    delivered_ += count;
    return {Received::Kind::Data, count, 0};
  }

  bool Send(std::span<const std::byte> bytes) override {
    if (ConnectionRecord* record = Record()) {
      record->sends.emplace_back(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return true;
  }

  PeerState Peer() const override { return PeerState::Connected; }

 private:
  using ConnectionRecord = MemoryNetwork::ConnectionRecord;

  // Nothing once the network's records have been cleared, as a test does between cases.
  ConnectionRecord* Record() const {
    // The record is looked up by index each time, because a later Connect may grow the vector and
    // move its records.
    return index_ < network_.connections.size() ? &network_.connections[index_] : nullptr;
  }

  MemoryNetwork& network_;
  std::size_t index_;
  MemoryNetwork::Peer peer_;
  std::size_t delivered_ = 0;
};

}  // namespace

std::optional<Ipv4Address> MemoryNetwork::LookUpHost(const std::string& name) {
  const auto found = hosts.find(name);
  if (found == hosts.end()) return std::nullopt;
  return found->second;
}

Result<std::unique_ptr<Connection>, ConnectFailure> MemoryNetwork::Connect(Ipv4Address address, std::uint16_t port,
                                                                           TimeLimit) {
  const std::size_t index = connections.size();
  connections.push_back({address, port, {}, 0, false});
  // A refused attempt uses up its peer too: if peers[0] refuses, the next attempt meets peers[1].
  if (index >= peers.size() || peers[index].refuse) {
    // No MemoryConnection exists here whose destructor could set this.
    connections.back().closed = true;
    return Fail(index < peers.size() ? *peers[index].refuse : ConnectFailure{false, kWsaEConnRefused});
  }
  // The connection gets its own copy of the peer, so changing peers afterwards does not alter a
  // reply under way.
  return std::unique_ptr<Connection>(std::make_unique<MemoryConnection>(*this, index, peers[index]));
}

std::string MemoryNetwork::SentOn(std::size_t connection) const {
  std::string all;
  // at() throws std::out_of_range for a connection that was never asked for.
  for (const std::string& send : connections.at(connection).sends) all += send;
  return all;
}

}  // namespace kuc::net
