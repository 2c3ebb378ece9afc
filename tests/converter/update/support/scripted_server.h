// ScriptedServer: a server of the test's own on a loopback address, for what real servers do not do. Each
// connection it accepts gets the next scripted reply: it reads the request up to its empty line (or the
// client's end), records the bytes exactly, sends the reply and closes, or stays silent until the server
// goes. Connections beyond the script are recorded and closed at once.
//
//   ScriptedServer server({{"HTTP/1.0 200 OK\r\n\r\n"}, {"HTTP/1.1 404 Not Found\r\n\r\nbody"}});
//   client.SetURL(server.Where().Url("/a"));
//   ...
//   server.Requests()[1]  // "GET /a HTTP/1.0\r\nUser-Agent: Kavrin Unit Convertor\r\n\r\n"
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/converter/update/support/loopback.h"

namespace kuc::test {

class ScriptedServer {
 public:
  struct Reply {
    std::string bytes;
    bool silent = false;  // answers nothing and keeps the connection open
    // Misbehaviours: one byte at a time with this pause before each; the bytes again and again, as
    // fast as the client takes them, until it goes; a reset (RST) in place of a close at the end.
    std::chrono::milliseconds pace{0};
    bool endless = false;
    bool reset = false;
  };

  explicit ScriptedServer(std::vector<Reply> replies);
  ~ScriptedServer();
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  const Endpoint& Where() const { return endpoint_; }
  // The bytes of each request received so far, in the order of the connections; a reply goes out only
  // after its request is recorded.
  std::vector<std::string> Requests() const;

 private:
  void Serve();
  void Answer(int connection, const Reply* reply);
  std::string ReadRequest(int connection) const;
  bool Stopping() const;
  bool Send(int connection, const Reply& reply) const;

  std::vector<Reply> replies_;
  Endpoint endpoint_;
  int listener_ = -1;
  int stopRead_ = -1;
  int stopWrite_ = -1;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

// A listener that never accepts, its queue already full, so that a connect to it finds no answer.
class FullListener {
 public:
  FullListener();
  ~FullListener();
  FullListener(const FullListener&) = delete;
  FullListener& operator=(const FullListener&) = delete;

  const Endpoint& Where() const { return endpoint_; }

 private:
  Endpoint endpoint_;
  int listener_ = -1;
  std::vector<int> waiting_;
};

// A port with a socket bound on it but nothing listening, so that a connect to it is refused.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  const Endpoint& Where() const { return endpoint_; }

 private:
  Endpoint endpoint_;
  int socket_ = -1;
};

}  // namespace kuc::test
