// The client over real sockets against a scripted server of the test's own, for what real servers do not
// do: the exact request bytes, status lines of another version, headers cut off or ended wrongly, a server
// that never answers and one that sends more than the client holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/net/http_client.h"
#include "tests/converter/update/support/scripted_server.h"
#include "tests/converter/update/support/transfer_error.h"

namespace kuc::net {
namespace {

using test::ScriptedServer;
using namespace std::chrono_literals;

std::string BodyText(const TTcpIp& client) {
  const auto bytes = client.Body().Bytes();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

const std::string kHeadOk = "HTTP/1.0 200 OK\r\n\r\n";

TEST(MisbehavingServer, ReceivesExactlyTheRequestBytes) {
  ScriptedServer server({{kHeadOk}, {"HTTP/1.0 200 OK\r\n\r\nbody"}});
  THTTP client;
  client.SetURL(server.Where().Url("/system/kuc1a.bin"));
  EXPECT_TRUE(test::Transferred(client));
  EXPECT_EQ(BodyText(client), "body");
  EXPECT_EQ(server.Requests(),
            (std::vector<std::string>{"HEAD /system/kuc1a.bin HTTP/1.0\r\nUser-Agent: Kavrin Unit Convertor\r\n\r\n",
                                      "GET /system/kuc1a.bin HTTP/1.0\r\nUser-Agent: Kavrin Unit Convertor\r\n\r\n"}));
}

TEST(MisbehavingServer, AsAProxyReceivesTheWholeUrlAndNoCredential) {
  ScriptedServer proxy({{kHeadOk}, {"HTTP/1.0 200 OK\r\n\r\nbody"}});
  THTTP client;
  client.SetURL("http://www.example.com/system/kuc1a.bin");
  client.SetProxy("ann:secret@" + proxy.Where().Text());
  client.SetNoCache(true);
  EXPECT_TRUE(test::Transferred(client));
  EXPECT_EQ(BodyText(client), "body");
  EXPECT_EQ(proxy.Requests(),
            (std::vector<std::string>{"HEAD http://www.example.com/system/kuc1a.bin HTTP/1.0\r\n"
                                      "User-Agent: Kavrin Unit Convertor\r\nPragma: no-cache\r\n\r\n",
                                      "GET http://www.example.com/system/kuc1a.bin HTTP/1.0\r\n"
                                      "User-Agent: Kavrin Unit Convertor\r\nPragma: no-cache\r\n\r\n"}));
}

struct Misbehaviour {
  std::string name;
  std::string get;
  std::string body;
  int contentLength;
};

TEST(MisbehavingServer, ItsRepliesAreReadByTheClientsRules) {
  const std::vector<Misbehaviour> cases = {
      {"a 404 under HTTP/1.1 is not recognised", "HTTP/1.1 404 Not Found\r\n\r\nthe page", "the page", 0},
      {"a header cut off half-way", "HTTP/1.0 200 OK\r\nContent-Len", "", 0},
      {"lines ended by line feeds alone", "HTTP/1.0 200 OK\nContent-Length: 4\n\nbody", "", 0},
      {"no space after the colon", "HTTP/1.0 200 OK\r\nContent-Length:1234\r\n\r\nbody", "body", 234},
  };
  for (const Misbehaviour& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedServer server({{kHeadOk}, {c.get}});
    THTTP client;
    client.SetURL(server.Where().Url("/a"));
    EXPECT_TRUE(test::Transferred(client));
    EXPECT_EQ(BodyText(client), c.body);
    EXPECT_EQ(client.ContentLength(), c.contentLength);
    EXPECT_EQ(client.StatusCode(), 200);
  }
}

TEST(MisbehavingServer, ANotFoundUnderHttp10IsAProtocolError) {
  ScriptedServer server({{"HTTP/1.0 404 Not Found\r\n\r\n"}, {"HTTP/1.0 404 Not Found\r\n\r\nthe page"}});
  THTTP client;
  client.SetURL(server.Where().Url("/a"));
  EXPECT_EQ(test::TransferError<HttpErrorKind::Protocol>(client).message, "Not Found");
  EXPECT_EQ(server.Requests().size(), 2u);  // the HEAD's 404 did not keep the GET back
}

TEST(MisbehavingServer, ASilentServerEndsWithTheTimeLimit) {
  ScriptedServer server({{"", true}});
  THTTP client;
  client.SetReceiveTimeLimit(200ms);
  client.SetURL(server.Where().Url("/a"));
  EXPECT_EQ(test::TransferError<HttpErrorKind::TcpIp>(client).message,
            "The server " + server.Where().address + " did not answer within 0.2 seconds");
}

TEST(MisbehavingServer, AServerThatNeverAcceptsEndsWithTheTimeLimit) {
  const test::FullListener listener;
  THTTP client;
  client.SetConnectTimeLimit(200ms);
  client.SetURL(listener.Where().Url("/a"));
  EXPECT_EQ(test::TransferError<HttpErrorKind::TcpIp>(client).message,
            "The server " + listener.Where().address + " did not answer within 0.2 seconds");
  EXPECT_EQ(client.SocketHandle(), nullptr);  // it was the connect that ran out of time
}

TEST(MisbehavingServer, ARefusedConnectionIsASocketError) {
  const test::RefusingPort nowhere;
  THTTP client;
  client.SetURL(nowhere.Where().Url("/a"));
  const test::RaisedError raised = test::TransferError<HttpErrorKind::Socket>(client);
  EXPECT_EQ(raised.message, "Error creating socket");
  EXPECT_EQ(raised.code, 10061);  // WSAECONNREFUSED
}

// A server that trickles its reply a byte at a time, each well within the wait's limit, is cut off by the
// limit on the whole transfer, which names the host.
TEST(MisbehavingServer, ATricklingServerIsCutOffByTheTransfersTimeLimit) {
  ScriptedServer server({{kHeadOk}, {"HTTP/1.0 200 OK\r\n\r\n" + std::string(400, 'x'), false, 25ms}});
  THTTP client;
  client.SetReceiveTimeLimit(2s);
  client.SetTransferTimeLimit(400ms);
  client.SetURL(server.Where().Url("/a"));
  EXPECT_EQ(test::TransferError<HttpErrorKind::TcpIp>(client).message,
            "The transfer from " + server.Where().address + " did not end within 0.4 seconds");
  EXPECT_EQ(client.Body().Size(), 0u);

  // The limit holds for a server that trickles its header too, and counts from the start of the HEAD.
  ScriptedServer slowHead({{"HTTP/1.0 200 OK\r\nX: " + std::string(400, 'y') + "\r\n\r\n", false, 25ms}});
  client.SetURL(slowHead.Where().Url("/a"));
  EXPECT_EQ(test::TransferError<HttpErrorKind::TcpIp>(client).message,
            "The transfer from " + slowHead.Where().address + " did not end within 0.4 seconds");
  EXPECT_EQ(slowHead.Requests().size(), 1u);
}

// A header sent without end at full speed is cut off at 64 KB, with its own message.
TEST(MisbehavingServer, AHeaderWithoutEndIsCutOffAt64Kilobytes) {
  ScriptedServer server({{"HTTP/1.0 200 OK\r\nX-Endless: " + std::string(4096, 'a'), false, 0ms, true}});
  THTTP client;
  client.SetURL(server.Where().Url("/a"));
  EXPECT_EQ(test::TransferError<HttpErrorKind::TcpIp>(client).message,
            "The reply from " + server.Where().address + " has a header longer than 64 KB");
}

// A reset half-way through the body ends it there, as a close would: the half that came is the body, and
// BrokenOff says that it was cut short. A reset before the reply's first byte fails the transfer.
TEST(MisbehavingServer, AResetEndsTheBodyWhereItBreaksOff) {
  ScriptedServer server({{kHeadOk}, {"HTTP/1.0 200 OK\r\n\r\n" + std::string(50000, 'h'), false, 0ms, false, true}});
  THTTP client;
  client.SetURL(server.Where().Url("/a"));
  EXPECT_EQ(test::TransferError<HttpErrorKind::TcpIp>(client).message, "no error");
  EXPECT_EQ(client.BrokenOff(), 10054);
  const auto body = client.Body().Bytes();
  EXPECT_LE(body.size(), 50000u);
  EXPECT_EQ(std::count(body.begin(), body.end(), std::byte{'h'}), static_cast<std::ptrdiff_t>(body.size()));

  ScriptedServer silent({{kHeadOk}, {"", false, 0ms, false, true}});
  client.SetURL(silent.Where().Url("/a"));
  EXPECT_EQ(test::TransferError<HttpErrorKind::TcpIp>(client).message,
            "The connection to " + silent.Where().address + " broke off (WinSock error 10054)");
}

TEST(MisbehavingServer, MoreThan64MegabytesEndTheTransfer) {
  const std::size_t limit = 64u * 1024 * 1024;
  const std::string header = "HTTP/1.0 200 OK\r\n\r\n";
  {
    ScriptedServer server({{kHeadOk}, {header + std::string(limit, 'x')}});
    THTTP client;
    client.SetURL(server.Where().Url("/a"));
    EXPECT_TRUE(test::Transferred(client));
    EXPECT_EQ(client.Body().Size(), limit);
  }
  ScriptedServer server({{kHeadOk}, {header + std::string(limit + 1, 'x')}});
  THTTP client;
  client.SetURL(server.Where().Url("/a"));
  EXPECT_EQ(test::TransferError<HttpErrorKind::TcpIp>(client).message,
            "The reply from " + server.Where().address + " is larger than 64 MB");
  EXPECT_EQ(client.Body().Size(), 0u);
}

}  // namespace
}  // namespace kuc::net
