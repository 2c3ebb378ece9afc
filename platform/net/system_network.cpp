#include "platform/net/system_network.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/net/unique_socket.h"
#include "platform/net/wait_ticker.h"
#include "platform/net/winsock_codes.h"

namespace kuc::net {

void UniqueSocket::Reset(int descriptor) {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = descriptor;
}

namespace {

int ClampedMilliseconds(TimeLimit limit) {
  if (limit.count() <= 0) return -1;  // poll's "for ever"
  return limit.count() > 1'000'000'000 ? 1'000'000'000 : static_cast<int>(limit.count());
}

// poll(2) of one descriptor for up to `limit` (zero: for ever), in slices of kTickInterval with the wait
// ticker run between them; poll's result.
int PollTicking(pollfd& wait, TimeLimit limit) {
  using Clock = std::chrono::steady_clock;
  const bool endless = limit.count() <= 0;
  const Clock::time_point end = Clock::now() + limit;
  for (;;) {
    TimeLimit slice = kTickInterval;
    if (!endless) slice = std::min(slice, std::chrono::ceil<TimeLimit>(end - Clock::now()));
    if (slice.count() <= 0) return 0;
    const int ready = ::poll(&wait, 1, static_cast<int>(slice.count()));
    const int pollError = errno;  // the ticker's painting may set errno
    WaitTicker::TickIfDue();
    if (ready > 0) return ready;
    if (ready < 0 && pollError != EINTR) {
      errno = pollError;
      return ready;
    }
  }
}

timeval AsTimeval(TimeLimit limit) {
  timeval value{};
  if (limit.count() > 0) {  // a zero timeval is SO_RCVTIMEO's "for ever"
    value.tv_sec = static_cast<time_t>(limit.count() / 1000);
    value.tv_usec = static_cast<suseconds_t>((limit.count() % 1000) * 1000);
  }
  return value;
}

class SystemConnection final : public Connection {
 public:
  explicit SystemConnection(UniqueSocket socket) : socket_(std::move(socket)) {}

  // The time limit is the socket's receive time-out, set only when it changes, so that a receive costs one
  // system call.
  Received Receive(std::span<std::byte> out, TimeLimit limit) override {
    if (WaitTicker::Active()) return ReceiveTicking(out, limit);
    if (limit != receiveLimit_) {
      const timeval value = AsTimeval(limit);
      if (::setsockopt(socket_.Get(), SOL_SOCKET, SO_RCVTIMEO, &value, sizeof value) != 0) {
        return {Received::Kind::Failed, 0, WinSockErrorCode(errno)};
      }
      receiveLimit_ = limit;
    }
    for (;;) {
      const ssize_t got = ::recv(socket_.Get(), out.data(), out.size(), 0);
      if (got > 0) return {Received::Kind::Data, static_cast<std::size_t>(got), 0};
      if (got == 0) return {Received::Kind::Closed, 0, 0};
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return {Received::Kind::TimedOut, 0, 0};
      return {Received::Kind::Failed, 0, WinSockErrorCode(errno)};
    }
  }

  bool Send(std::span<const std::byte> bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t put = ::send(socket_.Get(), bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      done += static_cast<std::size_t>(put);
    }
    return true;
  }

  PeerState Peer() const override {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(socket_.Get(), reinterpret_cast<sockaddr*>(&peer), &length) == 0) {
      return PeerState::Connected;
    }
    return errno == ENOTCONN ? PeerState::NotConnected : PeerState::Error;
  }

 private:
  // Waits in slices for data with the ticker running between them, then takes what came without waiting
  // (a readiness that brings nothing waits again, for what is left of the limit).
  Received ReceiveTicking(std::span<std::byte> out, TimeLimit limit) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + limit;
    for (;;) {
      TimeLimit left = limit;
      if (limit.count() > 0) {
        left = std::chrono::ceil<TimeLimit>(end - Clock::now());
        if (left.count() <= 0) return {Received::Kind::TimedOut, 0, 0};
      }
      pollfd wait{socket_.Get(), POLLIN, 0};
      const int ready = PollTicking(wait, left);
      if (ready < 0) return {Received::Kind::Failed, 0, WinSockErrorCode(errno)};
      if (ready == 0) return {Received::Kind::TimedOut, 0, 0};
      const ssize_t got = ::recv(socket_.Get(), out.data(), out.size(), MSG_DONTWAIT);
      if (got > 0) return {Received::Kind::Data, static_cast<std::size_t>(got), 0};
      if (got == 0) return {Received::Kind::Closed, 0, 0};
      if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
        return {Received::Kind::Failed, 0, WinSockErrorCode(errno)};
      }
    }
  }

  UniqueSocket socket_;
  TimeLimit receiveLimit_{0};  // the socket's own default: no time-out
};

// Waits for a non-blocking connect to finish; the error of the attempt, 0 when it connected, or ETIMEDOUT
// (with timedOut set) when the limit passed first.
int FinishConnect(int descriptor, TimeLimit limit, bool& timedOut) {
  pollfd wait{descriptor, POLLOUT, 0};
  int ready = 0;
  if (WaitTicker::Active()) {
    ready = PollTicking(wait, limit);
  } else {
    do {
      ready = ::poll(&wait, 1, ClampedMilliseconds(limit));
    } while (ready < 0 && errno == EINTR);
  }
  if (ready < 0) return errno;
  if (ready == 0) {
    timedOut = true;
    return ETIMEDOUT;
  }
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

class SystemNetworkImpl final : public Network {
 public:
  std::optional<Ipv4Address> LookUpHost(const std::string& name) override {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (name.find('\0') != std::string::npos || ::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) {
      return std::nullopt;
    }
    std::optional<Ipv4Address> first;
    for (const addrinfo* entry = found; entry && !first; entry = entry->ai_next) {
      if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in)) continue;
      sockaddr_in address{};
      std::memcpy(&address, entry->ai_addr, sizeof address);
      first.emplace();
      std::memcpy(first->octets.data(), &address.sin_addr.s_addr, 4);
    }
    ::freeaddrinfo(found);
    return first;
  }

  Result<std::unique_ptr<Connection>, ConnectFailure> Connect(Ipv4Address address, std::uint16_t port,
                                                              TimeLimit limit) override {
    UniqueSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP));
    if (!socket.IsOpen()) return Fail(ConnectFailure{false, WinSockErrorCode(errno)});

    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    std::memcpy(&target.sin_addr.s_addr, address.octets.data(), 4);
    bool timedOut = false;
    int error = 0;
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
      error = errno == EINPROGRESS ? FinishConnect(socket.Get(), limit, timedOut) : errno;
    }
    if (error != 0) return Fail(ConnectFailure{timedOut, WinSockErrorCode(error)});

    // Back to blocking; requests go out line by line, so small sends are not held back (Nagle).
    const int flags = ::fcntl(socket.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(socket.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
      return Fail(ConnectFailure{false, WinSockErrorCode(errno)});
    }
    const int on = 1;
    ::setsockopt(socket.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return std::unique_ptr<Connection>(std::make_unique<SystemConnection>(std::move(socket)));
  }
};

}  // namespace

Network& SystemNetwork() {
  static SystemNetworkImpl network;
  return network;
}

}  // namespace kuc::net
