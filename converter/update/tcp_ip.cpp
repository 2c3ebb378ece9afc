// TTcpIp: one TCP connection, its receives with their time limit and its line reading.
#include <algorithm>
#include <array>

#include "update/http_client.h"

namespace kuc::update {
namespace {

constexpr std::size_t kBlockSize = 4096;
constexpr std::size_t kLargeRead = 256 * 1024;
constexpr std::size_t kMegabyte = 1024 * 1024;

// "30 seconds", "1 second", "0.2 seconds".
std::string SecondsText(TimeLimit limit) {
  const auto milliseconds = limit.count();
  std::string text = std::to_string(milliseconds / 1000);
  if (const auto fraction = milliseconds % 1000; fraction != 0) {
    std::string digits = std::to_string(1000 + fraction).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text + (milliseconds == 1000 ? " second" : " seconds");
}

// "64 MB", or the bytes when the bound is not a whole number of megabytes.
std::string SizeText(std::size_t bytes) {
  if (bytes >= kMegabyte && bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

void TTcpIp::Transfer() {
  OpenConnection();
  ReceiveBody();
  CloseConnection();
}

void TTcpIp::OpenConnection() {
  const std::optional<net::Ipv4Address> address = ResolveHost(host_);
  if (!address) throw ETcpIpError("Couldn't resolve hostname " + host_);
  address_ = *address;
  CloseConnection();
  auto connection = network_.Connect(address_, port_, connectTimeLimit_);
  if (!connection) {
    if (connection.error().timedOut) RaiseNotInTime(connectTimeLimit_);
    throw ESocketError(connection.error().error);
  }
  socket_ = std::move(*connection);
  closed_ = false;
  lineBytes_ = 0;
}

void TTcpIp::CloseConnection() { socket_.reset(); }

bool TTcpIp::IsClosed() const { return closed_ || SocketState() != ConnectionState::Connected; }

ConnectionState TTcpIp::SocketState() const {
  if (!socket_) return ConnectionState::NoSocket;
  switch (socket_->Peer()) {
    case net::PeerState::Connected: return ConnectionState::Connected;
    case net::PeerState::NotConnected: return ConnectionState::NotConnected;
    case net::PeerState::Error: break;
  }
  return ConnectionState::Error;
}

std::size_t TTcpIp::ReceiveData(std::span<std::byte> buffer) {
  if (!socket_ || buffer.empty()) {
    closed_ = closed_ || !socket_;
    return 0;
  }
  const net::Received received = socket_->Receive(buffer, receiveTimeLimit_);
  switch (received.kind) {
    case net::Received::Kind::Data: return received.count;
    case net::Received::Kind::TimedOut: RaiseNotInTime(receiveTimeLimit_);
    case net::Received::Kind::Closed:
    case net::Received::Kind::Failed: break;
  }
  closed_ = true;
  return 0;
}

std::string TTcpIp::ReadLine() {
  std::string line;
  bool afterCarriageReturn = false;
  std::array<std::byte, 1> byte{};
  while (!IsClosed()) {
    if (ReceiveData(byte) == 0) continue;
    if (++lineBytes_ > bodyLimit_) RaiseTooLarge();  // a server that sends header lines without end
    const char c = static_cast<char>(byte[0]);
    if (c == '\n' && afterCarriageReturn) return line;
    afterCarriageReturn = c == '\r';
    if (c != '\r' && c != '\n') line += c;
  }
  return line;
}

void TTcpIp::SendData(std::span<const std::byte> buffer) {
  if (socket_) (void)socket_->Send(buffer);
}

void TTcpIp::SendText(std::string_view text) { SendData(std::as_bytes(std::span(text.data(), text.size()))); }

std::optional<net::Ipv4Address> TTcpIp::ResolveHost(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (const std::optional<net::Ipv4Address> dotted = net::ParseDottedAddress(name)) return dotted;
  return network_.LookUpHost(name);
}

// The body goes straight from the socket into Body, in reads of up to 256 KB while Body has room for them.
// When it has none (or the bound is near), a block of 4096 bytes is read on its own first, so that the
// receive that finds the end never makes Body's memory move. With the expected size reserved (the
// content length), a body of that size is received without moving at all.
void TTcpIp::ReceiveBody(std::size_t expectedSize) {
  body_.Clear();
  body_.Reserve(std::min(expectedSize, bodyLimit_));
  std::array<std::byte, kBlockSize> block{};
  try {
    while (!IsClosed()) {
      const std::size_t left = bodyLimit_ - body_.Size();
      if (std::min(body_.Room(), left) >= kBlockSize) {
        body_.Append(std::min({body_.Room(), left, kLargeRead}),
                     [this](std::span<std::byte> room) { return ReceiveData(room); });
        continue;
      }
      const std::size_t count = ReceiveData(std::span(block).first(std::min(kBlockSize, left + 1)));
      if (count > left) RaiseTooLarge();
      body_.Write(std::span(block).first(count));
    }
  } catch (const ETcpIpError&) {
    body_.Clear();  // no part of a body that was cut off is left to be taken for the whole
    throw;
  }
  body_.SetPosition(0);
}

void TTcpIp::RaiseTooLarge() const {
  throw ETcpIpError("The reply from " + host_ + " is larger than " + SizeText(bodyLimit_));
}

void TTcpIp::RaiseNotInTime(TimeLimit limit) const {
  throw ETcpIpError("The server " + host_ + " did not answer within " + SecondsText(limit));
}

}  // namespace kuc::update
