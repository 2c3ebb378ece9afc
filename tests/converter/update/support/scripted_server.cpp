/*
 * Runs TCP peers inside the test process. One ScriptedServer thread takes connections one after
 * another, and the count of those served picks the reply. The destructor writes a byte to a pipe
 * that the thread polls along with its other waits; nobody reads the byte, so the pipe stays
 * readable and every later wait ends too. The recorded requests are shared with the test under a
 * mutex. FullListener and RefusingPort need no thread: they only hold sockets in a state that
 * makes a connect hang or fail.
 */
#include "tests/converter/update/support/scripted_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace kuc::test {
namespace {

// A socket bound on a loopback address of its own, on a port the system picks.
int BoundSocket(Endpoint& endpoint) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    endpoint.address = RandomLoopbackAddress();
    // The port stays 0, so bind picks a free one and getsockname reads it back. The caller gets
    // the socket still bound and has to close it; until then the port cannot be lost as one from
    // FreePort can.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, endpoint.address.c_str(), &address.sin_addr);
    socklen_t length = sizeof address;
    if (::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      endpoint.port = ntohs(address.sin_port);
      return descriptor;
    }
    ::close(descriptor);
  }
  throw std::runtime_error("no loopback port could be bound");
}

}  // namespace

ScriptedServer::ScriptedServer(std::vector<Reply> replies) : replies_(std::move(replies)) {
  listener_ = BoundSocket(endpoint_);
  if (::listen(listener_, 16) != 0) throw std::runtime_error("cannot listen");
  int stop[2];
  if (::pipe2(stop, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  stopRead_ = stop[0];
  stopWrite_ = stop[1];
  // The thread starts last because Serve uses the listener and the pipe at once. Clients may
  // connect even before it runs, as their connections wait in the listener's queue.
  thread_ = std::thread([this] { Serve(); });
}

ScriptedServer::~ScriptedServer() {
  const char wake = 0;
  (void)::write(stopWrite_, &wake, 1);
  // The join comes before the closes, or the thread could poll descriptors that are closed or
  // already reused.
  thread_.join();
  ::close(listener_);
  ::close(stopRead_);
  ::close(stopWrite_);
}

std::vector<std::string> ScriptedServer::Requests() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

bool ScriptedServer::Stopping() const {
  // A timeout of 0 makes this a question, not a wait.
  pollfd stop{stopRead_, POLLIN, 0};
  return ::poll(&stop, 1, 0) > 0;
}

void ScriptedServer::Serve() {
  for (std::size_t served = 0;; ++served) {
    std::array<pollfd, 2> wait = {pollfd{listener_, POLLIN, 0}, pollfd{stopRead_, POLLIN, 0}};
    // The stop pipe is looked at first, so a stop wins over a connection that is waiting as well.
    if (::poll(wait.data(), wait.size(), -1) < 0 || wait[1].revents != 0) return;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // With two replies, the third connection has served == 2 and gets a null reply: Answer records
    // its request and sends nothing.
    Answer(connection, served < replies_.size() ? &replies_[served] : nullptr);
    ::close(connection);
  }
}

void ScriptedServer::Answer(int connection, const Reply* reply) {
  std::string request = ReadRequest(connection);
  {
    // The lock covers only the push, so Requests() is not held up by a slow or silent reply.
    const std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(std::move(request));
  }
  if (!reply) return;
  if (reply->silent) {
    // Only the stop pipe ends this wait, not the client's leaving, so later connections stay in
    // the queue until the server goes.
    pollfd stop{stopRead_, POLLIN, 0};
    ::poll(&stop, 1, -1);
    return;
  }
  while (Send(connection, *reply) && reply->endless) {
  }
  if (reply->reset) {
    // Lingering on with a time of zero takes effect when Serve closes the connection after this
    // method returns.
    const linger abort{1, 0};  // closing now sends a reset
    ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  }
}

// The reply's bytes, paced when it says so; false when the client has gone or the server is stopping.
bool ScriptedServer::Send(int connection, const Reply& reply) const {
  const std::size_t step = reply.pace.count() > 0 ? 1 : reply.bytes.size();
  for (std::size_t sent = 0; sent < reply.bytes.size();) {
    if (reply.pace.count() > 0) {
      pollfd stop{stopRead_, POLLIN, 0};
      // The poll is the pause as well: 0 means that the time passed without a stop. At a pace of
      // 50 ms, a reply of 20 bytes takes about a second.
      if (::poll(&stop, 1, static_cast<int>(reply.pace.count())) != 0) return false;
    } else if (Stopping()) {
      return false;
    }
    // MSG_NOSIGNAL turns a send to a client that has gone into an error; otherwise SIGPIPE could
    // end the test process. A send may take fewer bytes than offered, so the loop advances by what
    // it reports.
    const ssize_t put =
        ::send(connection, reply.bytes.data() + sent, std::min(step, reply.bytes.size() - sent), MSG_NOSIGNAL);
    if (put <= 0) return false;  // the client has gone
    sent += static_cast<std::size_t>(put);
  }
  return true;
}

std::string ScriptedServer::ReadRequest(int connection) const {
  std::string request;
  std::array<char, 4096> buffer{};
  // The whole text is searched each time because the empty line may arrive split between two
  // reads. When the client ends or the server stops early, the part received so far is returned,
  // perhaps nothing.
  while (request.find("\r\n\r\n") == std::string::npos) {
    std::array<pollfd, 2> wait = {pollfd{connection, POLLIN, 0}, pollfd{stopRead_, POLLIN, 0}};
    if (::poll(wait.data(), wait.size(), -1) < 0 || wait[1].revents != 0) break;
    const ssize_t got = ::recv(connection, buffer.data(), buffer.size(), 0);
    if (got <= 0) break;
    request.append(buffer.data(), static_cast<std::size_t>(got));
  }
  return request;
}

FullListener::FullListener() {
  listener_ = BoundSocket(endpoint_);
  // A backlog of 0 asks for the shortest queue, which the connects below fill, as nothing accepts
  // them.
  if (::listen(listener_, 0) != 0) throw std::runtime_error("cannot listen");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(endpoint_.port);
  ::inet_pton(AF_INET, endpoint_.address.c_str(), &address.sin_addr);
  for (int i = 0; i < 8; ++i) {  // more than the queue holds; their connects stay pending
    // Without SOCK_NONBLOCK the constructor itself would hang on the first connect that finds the
    // queue full. The sockets stay open to hold their places.
    const int waiting = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    (void)::connect(waiting, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    waiting_.push_back(waiting);
  }
}

FullListener::~FullListener() {
  for (const int waiting : waiting_) ::close(waiting);
  ::close(listener_);
}

// Keeping the socket bound stops the system from giving the port to a server that would accept.
RefusingPort::RefusingPort() { socket_ = BoundSocket(endpoint_); }

RefusingPort::~RefusingPort() { ::close(socket_); }

}  // namespace kuc::test
