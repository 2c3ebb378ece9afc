// TTcpIp: one TCP connection, its receives with their time limit and its line reading.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/base/printable.h"
#include "platform/net/http_client.h"
#include "platform/net/http_failure.h"

namespace kuc::net {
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

constexpr std::size_t kKilobyte = 1024;

// "64 MB", "64 KB", or the bytes when the bound is not a whole number of either.
std::string SizeText(std::size_t bytes) {
  if (bytes >= kMegabyte && bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
  if (bytes >= kKilobyte && bytes % kKilobyte == 0) return std::to_string(bytes / kKilobyte) + " KB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

TTcpIp::TransferClock::TransferClock(TTcpIp& client) : client_(client), start_(Clock::now()) {
  if (client_.transferTimeLimit_.count() > 0) client_.deadline_ = start_ + client_.transferTimeLimit_;
  if (client_.overallLimit_.count() > 0) client_.overallEnd_ = start_ + (client_.overallLimit_ - client_.overallSpent_);
}

TTcpIp::TransferClock::~TransferClock() {
  client_.deadline_.reset();
  client_.overallEnd_.reset();
  client_.overallSpent_ += Clock::now() - start_;
}

Result<bool, HttpError> TTcpIp::Transfer() {
  return Caught([this] { TransferOrRaise(); });
}

void TTcpIp::TransferOrRaise() {
  const TransferClock clock(*this);
  OpenConnectionOrRaise();
  ReceiveBody();
  CloseConnection();
}

void TTcpIp::SetOverallTimeLimit(TimeLimit limit) {
  overallLimit_ = limit;
  overallSpent_ = Clock::duration{0};
}

std::optional<TTcpIp::Clock::time_point> TTcpIp::NearestEnd() const {
  if (overallEnd_ && (!deadline_ || *overallEnd_ < *deadline_)) return overallEnd_;
  return deadline_;
}

TimeLimit TTcpIp::WaitLimit(TimeLimit each, bool& deadlineFirst) const {
  deadlineFirst = false;
  const std::optional<Clock::time_point> end = NearestEnd();
  if (!end) return each;
  const auto left = std::chrono::ceil<TimeLimit>(*end - Clock::now());
  if (left.count() <= 0) RaiseOverTime();
  if (each.count() > 0 && each <= left) return each;
  deadlineFirst = true;
  return left;
}

Result<bool, HttpError> TTcpIp::OpenConnection() {
  return Caught([this] { OpenConnectionOrRaise(); });
}

void TTcpIp::OpenConnectionOrRaise() {
  const std::optional<Ipv4Address> address = ResolveHost(host_);
  if (!address) RaiseHttpError(HttpErrorKind::TcpIp, "Couldn't resolve hostname " + Printable(host_));
  address_ = *address;
  CloseConnection();
  bool deadlineFirst = false;
  const TimeLimit limit = WaitLimit(connectTimeLimit_, deadlineFirst);
  auto connection = network_.Connect(address_, port_, limit);
  if (!connection) {
    if (connection.error().timedOut) {
      if (deadlineFirst) RaiseOverTime();
      RaiseNotInTime(connectTimeLimit_);
    }
    RaiseHttpError(HttpErrorKind::Socket, "Error creating socket", connection.error().error);
  }
  socket_ = std::move(*connection);
  closed_ = false;
  answered_ = false;
  brokenOff_ = 0;
  lineBytes_ = 0;
}

void TTcpIp::CloseConnection() {
  socket_.reset();
  bufferStart_ = bufferEnd_ = 0;
}

bool TTcpIp::IsClosed() const { return closed_ || SocketState() != ConnectionState::Connected; }

ConnectionState TTcpIp::SocketState() const {
  if (!socket_) return ConnectionState::NoSocket;
  switch (socket_->Peer()) {
    case PeerState::Connected: return ConnectionState::Connected;
    case PeerState::NotConnected: return ConnectionState::NotConnected;
    case PeerState::Error: break;
  }
  return ConnectionState::Error;
}

Result<std::size_t, HttpError> TTcpIp::ReceiveData(std::span<std::byte> buffer) {
  return Caught([this, buffer] { return ReceiveDataOrRaise(buffer); });
}

std::size_t TTcpIp::ReceiveDataOrRaise(std::span<std::byte> buffer) {
  if (Buffered() > 0 && !buffer.empty()) {
    const std::size_t count = std::min(buffer.size(), Buffered());
    std::memcpy(buffer.data(), buffer_.data() + bufferStart_, count);
    bufferStart_ += count;
    return count;
  }
  return ReceiveFromSocket(buffer);
}

std::size_t TTcpIp::ReceiveFromSocket(std::span<std::byte> out) {
  if (!socket_ || out.empty()) {
    closed_ = closed_ || !socket_;
    return 0;
  }
  bool deadlineFirst = false;
  const TimeLimit limit = WaitLimit(receiveTimeLimit_, deadlineFirst);
  const Received received = socket_->Receive(out, limit);
  switch (received.kind) {
    case Received::Kind::Data: answered_ = true; return received.count;
    case Received::Kind::TimedOut:
      if (deadlineFirst) RaiseOverTime();
      RaiseNotInTime(receiveTimeLimit_);
    case Received::Kind::Failed:
      // A receive's result of less than one byte ends the connection. A peer that resets it before
      // answering at all has refused the request, as one that refuses the connection does.
      if (!answered_) RaiseBrokenOff(received.error);
      brokenOff_ = received.error;
      break;
    case Received::Kind::Closed: break;
  }
  closed_ = true;
  return 0;
}

std::size_t TTcpIp::Fill() {
  bufferStart_ = bufferEnd_ = 0;
  bufferEnd_ = ReceiveFromSocket(buffer_);
  return bufferEnd_;
}

bool TTcpIp::ReplyEnded() {
  if (!IsClosed()) return false;
  if (closed_ || !socket_ || Buffered() > 0) return Buffered() == 0;
  Fill();  // the end, or a reset, sets Closed (a reset before any byte raises)
  return Buffered() == 0;
}

// The header's lines come from the buffer, refilled a block at a time; a header without end is bounded.
// "ab\rc\nd\r\n" gives "abcd": carriage returns and line feeds are never part of a line.
Result<std::string, HttpError> TTcpIp::ReadLine() {
  return Caught([this] { return ReadLineOrRaise(); });
}

std::string TTcpIp::ReadLineOrRaise() {
  std::string line;
  bool afterCarriageReturn = false;
  for (;;) {
    if (Buffered() == 0) {
      if (ReplyEnded()) return line;
      if (Buffered() == 0 && Fill() == 0) continue;
    }
    // Up to the next line feed of the buffer (or its end) at a time: its bytes but carriage returns join
    // the line; the line feed ends the line when a carriage return came right before it.
    const char* begin = reinterpret_cast<const char*>(buffer_.data()) + bufferStart_;
    const std::size_t left = Buffered();
    const void* found = std::memchr(begin, '\n', left);
    const std::size_t taken = found ? static_cast<std::size_t>(static_cast<const char*>(found) - begin) + 1 : left;
    lineBytes_ += taken;
    if (lineBytes_ > bodyLimit_) RaiseTooLarge();  // a server that sends header lines without end
    if (lineBytes_ > headerLimit_) {
      RaiseHttpError(HttpErrorKind::TcpIp,
                     "The reply from " + Printable(host_) + " has a header longer than " + SizeText(headerLimit_));
    }
    const std::size_t content = found ? taken - 1 : taken;
    for (std::size_t i = 0; i < content; ++i) {
      if (begin[i] != '\r') line += begin[i];
    }
    const bool carriageReturnLast = content > 0 ? begin[content - 1] == '\r' : afterCarriageReturn;
    bufferStart_ += taken;
    if (found && carriageReturnLast) return line;
    afterCarriageReturn = !found && carriageReturnLast;  // a line feed alone is dropped
  }
}

void TTcpIp::SendData(std::span<const std::byte> buffer) {
  if (socket_) (void)socket_->Send(buffer);
}

void TTcpIp::SendText(std::string_view text) { SendData(std::as_bytes(std::span(text.data(), text.size()))); }

std::optional<Ipv4Address> TTcpIp::ResolveHost(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (const std::optional<Ipv4Address> dotted = ParseDottedAddress(name)) return dotted;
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
    if (Buffered() > 0) {  // the body's first bytes, received with the header
      if (Buffered() > bodyLimit_) RaiseTooLarge();
      body_.Write(std::span(buffer_).subspan(bufferStart_, Buffered()));
      bufferStart_ = bufferEnd_;
    }
    while (!ReplyEnded()) {
      const std::size_t left = bodyLimit_ - body_.Size();
      if (std::min(body_.Room(), left) >= kBlockSize) {
        body_.Append(std::min({body_.Room(), left, kLargeRead}),
                     [this](std::span<std::byte> room) { return ReceiveDataOrRaise(room); });
        continue;
      }
      const std::size_t count = ReceiveDataOrRaise(std::span(block).first(std::min(kBlockSize, left + 1)));
      if (count > left) RaiseTooLarge();
      body_.Write(std::span(block).first(count));
    }
  } catch (const HttpFailure&) {
    body_.Clear();  // no part of a body that was cut off is left to be taken for the whole
    throw;
  }
  body_.SetPosition(0);
}

void TTcpIp::RaiseTooLarge() const {
  RaiseHttpError(HttpErrorKind::TooLarge,
                 "The reply from " + Printable(host_) + " is larger than " + SizeText(bodyLimit_));
}

void TTcpIp::RaiseNotInTime(TimeLimit limit) const {
  RaiseHttpError(HttpErrorKind::TcpIp,
                 "The server " + Printable(host_) + " did not answer within " + SecondsText(limit));
}

void TTcpIp::RaiseOverTime() const {
  if (overallEnd_ && NearestEnd() == overallEnd_) {
    RaiseHttpError(HttpErrorKind::TcpIp, "The download did not end within " + SecondsText(overallLimit_));
  }
  RaiseHttpError(HttpErrorKind::TcpIp,
                 "The transfer from " + Printable(host_) + " did not end within " + SecondsText(transferTimeLimit_));
}

void TTcpIp::RaiseBrokenOff(std::uint16_t error) const {
  RaiseHttpError(HttpErrorKind::TcpIp,
                 "The connection to " + Printable(host_) + " broke off (WinSock error " + std::to_string(error) + ")");
}

}  // namespace kuc::net
