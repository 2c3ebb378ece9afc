// THTTP and TTcpIp over a network in memory: the exact requests, the header rules, the one redirect, the
// errors and their words, and the client's bounds. The same behaviours against real servers are in
// real_peers_test.cpp and misbehaving_server_test.cpp.
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include "platform/net/memory_network.h"
#include "tests/converter/update/support/transfer_error.h"

namespace kuc::net {
namespace {

using Peer = MemoryNetwork::Peer;

// Three different addresses, so that a connection's address tells whether the client went to the
// site, to the redirect's target or to the proxy.
const Ipv4Address kSite{{127, 0, 10, 1}};
const Ipv4Address kMirror{{127, 0, 10, 2}};
const Ipv4Address kProxy{{127, 0, 10, 3}};

// Nineteen bytes with no header fields: a HEAD answered with this leaves the length and the type
// to the GET's reply.
const std::string kHeadOk = "HTTP/1.0 200 OK\r\n\r\n";
const std::string kGetOk = "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\nthe body";
const std::vector<std::string> kUserAgentAndEnd = {"User-Agent: Kavrin Unit Convertor\r\n", "\r\n"};

// A Transfer of THTTP makes two connections, a HEAD and then a GET, and each connection is
// answered by the next peer in the network's list. Tests therefore queue replies in pairs, and a
// transfer that fails at its HEAD leaves the GET's reply unused.
class HttpClient : public ::testing::Test {
 protected:
  HttpClient() {
    network.hosts = {{"www.example.com", kSite}, {"mirror.example.com", kMirror}, {"proxy.example.com", kProxy}};
  }

  // Appends to the list and removes nothing, so replies left over from an earlier transfer would
  // be used before these.
  void Answer(const std::string& head, const std::string& get) {
    network.peers.push_back(Peer::Replying(head));
    network.peers.push_back(Peer::Replying(get));
  }

  std::string BodyText() const {
    const auto bytes = client.Body().Bytes();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  // The message of the error that Transfer fails with, or "no error".
  template <HttpErrorKind kind>
  std::string TransferError() {
    return test::TransferError<kind>(client).message;
  }

  // Declared before the client, which refers to it: members are destroyed in reverse order, so the
  // network outlives the client's open connection.
  MemoryNetwork network;
  THTTP client{network};
};

struct RequestCase {
  std::string name;
  std::string url;
  std::string proxy;
  std::string sender;
  std::string reference;
  bool noCache = false;
  // Where both connections must go, which is the proxy when there is one.
  Ipv4Address address;
  std::uint16_t port = 0;
  std::vector<std::string> headSends;  // each send of the HEAD request; the GET's are the same with "GET"
};

TEST_F(HttpClient, SendsExactlyTheRequestsOfHttp10) {
  const std::vector<RequestCase> cases = {
      {"direct",
       "http://www.example.com/system/kuc1a.bin",
       "",
       "",
       "",
       false,
       kSite,
       80,
       {"HEAD /system/kuc1a.bin HTTP/1.0\r\n"}},
      {"no path asks for the root", "http://www.example.com", "", "", "", false, kSite, 80, {"HEAD / HTTP/1.0\r\n"}},
      {"a port of the URL", "http://www.example.com:8000/a", "", "", "", false, kSite, 8000, {"HEAD /a HTTP/1.0\r\n"}},
      {"the scheme is not examined", "ftp://www.example.com/a", "", "", "", false, kSite, 80, {"HEAD /a HTTP/1.0\r\n"}},
      {"a dotted address needs no lookup",
       "http://127.0.10.2/a",
       "",
       "",
       "",
       false,
       kMirror,
       80,
       {"HEAD /a HTTP/1.0\r\n"}},
      {"the optional lines, in their order",
       "http://www.example.com/a",
       "",
       "ann@example.com",
       "http://ref/",
       true,
       kSite,
       80,
       {"HEAD /a HTTP/1.0\r\n", "From: ann@example.com\r\n", "Referer: http://ref/\r\n",
        "User-Agent: Kavrin Unit Convertor\r\n", "Pragma: no-cache\r\n", "\r\n"}},
      {"a proxy on its own port",
       "http://www.example.com/system/kuc1a.bin",
       "proxy.example.com:3128",
       "",
       "",
       false,
       kProxy,
       3128,
       {"HEAD http://www.example.com/system/kuc1a.bin HTTP/1.0\r\n"}},
      {"a proxy without a port is on 8080",
       "http://www.example.com",
       "proxy.example.com",
       "",
       "",
       false,
       kProxy,
       8080,
       {"HEAD http://www.example.com HTTP/1.0\r\n"}},
      {"a proxy's credentials are never sent",
       "http://www.example.com/a",
       "ann:secret@proxy.example.com:3128",
       "",
       "",
       false,
       kProxy,
       3128,
       {"HEAD http://www.example.com/a HTTP/1.0\r\n"}},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The network is replaced in place and the client made anew, so no reply, connection, status
    // or setting passes from one case to the next.
    network = MemoryNetwork();
    network.hosts = {{"www.example.com", kSite}, {"proxy.example.com", kProxy}};
    Answer(kHeadOk, kGetOk);
    THTTP http(network);
    http.SetURL(c.url);
    http.SetProxy(c.proxy);
    http.SetSender(c.sender);
    http.SetReference(c.reference);
    http.SetNoCache(c.noCache);
    EXPECT_TRUE(test::Transferred(http));

    std::vector<std::string> head = c.headSends;
    // A case that gives just the request line gets the usual ending; the case with the optional
    // lines gives all of its sends, since they stand around the User-Agent line.
    if (head.size() == 1) head.insert(head.end(), kUserAgentAndEnd.begin(), kUserAgentAndEnd.end());
    std::vector<std::string> get = head;
    // Dropping four characters removes "HEAD" and keeps the space: "HEAD /a HTTP/1.0" becomes "GET
    // /a HTTP/1.0".
    get[0] = "GET" + get[0].substr(4);
    ASSERT_EQ(network.connections.size(), 2u);
    for (const auto& connection : network.connections) {
      EXPECT_EQ(connection.address, c.address);
      EXPECT_EQ(connection.port, c.port);
      EXPECT_TRUE(connection.closed);
    }
    EXPECT_EQ(network.connections[0].sends, head);
    EXPECT_EQ(network.connections[1].sends, get);
    // Neither the password nor the user name may appear anywhere in what was sent, not even as
    // part of another line.
    EXPECT_EQ(network.SentOn(0).find("secret"), std::string::npos);
    EXPECT_EQ(network.SentOn(0).find("ann:"), std::string::npos);
  }
}

// The values come from both replies. The GET brings its own status, 201, but no length or type, so
// the HEAD's 1234 and text/plain remain. Field names match in any case, a line without a colon is
// passed over, and only the first empty line ends the header: the later one belongs to the body.
TEST_F(HttpClient, LeavesTheBodyAndTheHeaderValues) {
  Answer("HTTP/1.0 200 OK\r\nContent-Length: 1234\r\nCONTENT-TYPE: text/plain\r\nServer: x\r\n\r\n",
         "HTTP/1.0 201 Created Here\r\nX-Other: 1\r\nno colon in this line\r\n\r\nthe body\r\n\r\nwith empty lines");
  client.SetURL("http://www.example.com/a");
  EXPECT_TRUE(test::Transferred(client));
  EXPECT_EQ(BodyText(), "the body\r\n\r\nwith empty lines");
  EXPECT_EQ(client.Body().Position(), 0u);
  EXPECT_EQ(client.StatusCode(), 201);
  EXPECT_EQ(client.StatusText(), "Created Here");
  EXPECT_EQ(client.ContentLength(), 1234);
  EXPECT_EQ(client.ContentType(), "text/plain");
  EXPECT_EQ(client.RequestPath(), "/a");
  EXPECT_EQ(client.SocketHandle(), nullptr);
}

struct HeaderCase {
  std::string name;
  std::string head;
  std::string get;
  int statusCode;
  std::string statusText;
  int contentLength;
  std::string body;
};

TEST_F(HttpClient, ReadsTheHeaderByItsOwnRules) {
  // The rules behind the values: exactly one character after the colon is skipped, so
  // "Content-Length:1234" gives 234. Only CR LF ends a line, and a lone CR or LF is dropped from
  // it, so "1\r2" gives 12 and a header with bare line feeds runs together up to the first CR LF.
  // A status line that is not recognised leaves the HEAD's 200 in force.
  const std::vector<HeaderCase> cases = {
      {"no space after the colon loses the value's first character", kHeadOk,
       "HTTP/1.0 200 OK\r\nContent-Length:1234\r\n\r\nbody", 200, "OK", 234, "body"},
      {"only HTTP/1.0 makes a status line: a 1.1 404 is no error", kHeadOk,
       "HTTP/1.1 404 Not Found\r\n\r\nthe 404 page", 200, "OK", 0, "the 404 page"},
      {"the version is compared with its case", kHeadOk, "http/1.0 404 Not Found\r\n\r\nbody", 200, "OK", 0, "body"},
      {"lines ended by a line feed alone are one line", kHeadOk,
       "HTTP/1.0 200 OK\nContent-Length: 5\n\nbody\r\n\r\nrest", 200, "OKContent-Length: 5body", 0, "rest"},
      {"a lone carriage return is dropped", kHeadOk, "HTTP/1.0 200 O\rK\r\nContent-Length: 1\r2\r\n\r\nbody", 200, "OK",
       12, "body"},
      {"a status line without text", kHeadOk, "HTTP/1.0 204\r\n\r\n", 204, "", 0, ""},
      {"the last content-length counts, also the GET's", "HTTP/1.0 200 OK\r\nContent-Length: 7\r\n\r\n",
       "HTTP/1.0 200 OK\r\ncontent-length: 8\r\ncontent-length: 9\r\n\r\nbody", 200, "OK", 9, "body"},
      {"a header cut off half-way leaves an empty body", kHeadOk, "HTTP/1.0 200 OK\r\nContent-Le", 200, "OK", 0, ""},
      {"a server that says nothing", "", "", 0, "", 0, ""},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    network = MemoryNetwork();
    network.hosts = {{"www.example.com", kSite}};
    // Pieces of three bytes split line ends and field names between receives, so the reader has to
    // carry its state across them.
    network.peers = {Peer::Replying(c.head, 3), Peer::Replying(c.get, 3)};
    THTTP http(network);
    http.SetURL("http://www.example.com/a");
    EXPECT_TRUE(test::Transferred(http));
    EXPECT_EQ(http.StatusCode(), c.statusCode);
    EXPECT_EQ(http.StatusText(), c.statusText);
    EXPECT_EQ(http.ContentLength(), c.contentLength);
    const auto bytes = http.Body().Bytes();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), c.body);
  }
}

// The header must not be read byte by byte, and bytes received beyond its empty line must not be
// lost: they are the start of the body.
TEST_F(HttpClient, ReadsTheHeaderThroughABufferAndKeepsTheBodyBytesThatCameWithIt) {
  const std::string body(10000, 'x');
  Answer(kHeadOk, "HTTP/1.0 200 OK\r\n\r\n" + body);
  client.SetURL("http://www.example.com/a");
  EXPECT_TRUE(test::Transferred(client));
  EXPECT_EQ(BodyText(), body);
  // The HEAD's 19 header bytes in one receive; the GET's header with the body's first 4077 bytes in one,
  // then the rest of the body and the receive that finds the end.
  EXPECT_EQ(network.connections[0].receives, 1u);
  // The reply has 10019 bytes. At 4096 a receive that takes three, and a fourth finds the end.
  EXPECT_LE(network.connections[1].receives, 4u);

  // Pieces of any size give the same body, whatever the header's lines and the body's bytes share.
  for (const std::size_t piece : {1u, 2u, 7u, 4095u, 4096u, 4097u}) {
    network = MemoryNetwork();
    network.hosts = {{"www.example.com", kSite}};
    // The body itself begins with CR LF here. A reader that skipped further empty lines after the
    // header would lose those two bytes.
    network.peers = {Peer::Replying(kHeadOk, piece),
                     Peer::Replying("HTTP/1.0 200 OK\r\nContent-Type: x\r\n\r\n\r\n" + body, piece)};
    THTTP http(network);
    http.SetURL("http://www.example.com/a");
    EXPECT_TRUE(test::Transferred(http));
    const auto bytes = http.Body().Bytes();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "\r\n" + body) << piece;
    EXPECT_EQ(http.ContentType(), "x");
  }
}

// A reset once the peer has begun to answer ends the reply as a close does (the receive's result of less
// than one byte sets Closed): what came is what the reply holds, and BrokenOff says it was cut short. A
// reset before the reply's first byte fails the transfer and leaves Body as it was.
TEST_F(HttpClient, AConnectionThatBreaksOffEndsItsReply) {
  client.SetURL("http://www.example.com/a");
  struct Case {
    const char* what;
    Peer head;
    Peer get;
    std::string body;  // "error" when the transfer raises "broke off"
    // The WinSock number of the reset, 10054, or 0 when the reply ended with an ordinary close.
    std::uint16_t brokenOff = 0;
  };
  // A reset inside the HEAD's header does not stop the transfer, and the GET's new connection
  // starts with BrokenOff at 0 again. That is why the third case expects 0 with a whole body.
  const Case cases[] = {
      {"half-way through the body", Peer::Replying(kHeadOk),
       Peer::ResetAfter("HTTP/1.0 200 OK\r\n\r\nthe first half", 5), "the first half", 10054},
      {"inside the GET's header", Peer::Replying(kHeadOk), Peer::ResetAfter("HTTP/1.0 200 OK\r\nCont", 5), "", 10054},
      {"inside the HEAD's header", Peer::ResetAfter("HTTP/1.0 200 OK\r\nCont", 5), Peer::Replying(kGetOk), "the body",
       0},
      {"a close half-way through the body", Peer::Replying(kHeadOk), Peer::Replying("HTTP/1.0 200 OK\r\n\r\nthe fir"),
       "the fir", 0},
      {"before the GET's first byte", Peer::Replying(kHeadOk), Peer::ResetAfter(""), "error"},
      {"before the HEAD's first byte", Peer::ResetAfter(""), Peer::Replying(kGetOk), "error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    network = MemoryNetwork();
    network.hosts = {{"www.example.com", kSite}};
    network.peers = {c.head, c.get};
    // The client is the same in all cases, so its body is emptied and given a known text; that
    // text shows whether a failed transfer touched it.
    client.Body().Clear();
    client.Body().Write(std::string_view("before"));
    if (c.body == "error") {
      EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(),
                "The connection to www.example.com broke off (WinSock error 10054)");
      EXPECT_EQ(BodyText(), "before");
      continue;
    }
    EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(), "no error");
    EXPECT_EQ(BodyText(), c.body);
    EXPECT_TRUE(client.Closed());
    EXPECT_EQ(client.BrokenOff(), c.brokenOff);
  }
}

// The server's bytes reach messages with their control characters escaped.
TEST_F(HttpClient, ShowsControlCharactersOfTheServersEscaped) {
  client.SetURL("http://www.example.com/a");
  using namespace std::string_literals;
  Answer("HTTP/1.0 302 Found\r\nLocation: http://127.0.0.1\0.evil/x\r\n\r\n"s, kGetOk);
  EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(), "Couldn't resolve hostname 127.0.0.1\\0.evil");
  // The transfer failed after its HEAD, so the GET's reply is still queued and would answer the
  // next HEAD.
  network.peers.clear();
  network.connections.clear();
  Answer(kHeadOk, "HTTP/1.0 404 Not\x1B[2J\x7F Found\tat all\r\n\r\n");
  EXPECT_EQ(TransferError<HttpErrorKind::Protocol>(), "Not\\x1B[2J\\x7F Found\\tat all");
}

// An error status in the HEAD's reply ends the reading of that header but not the transfer. The
// GET still goes to the first address, and it is the GET that turns the 404 into an error, before
// the page is written to the body.
TEST_F(HttpClient, HeadStopsAtAnErrorStatusAndGetRaisesIt) {
  client.Body().Write(std::string_view("before"));
  Answer("HTTP/1.0 404 Not Found\r\nLocation: http://mirror.example.com/b\r\nContent-Length: 7\r\n\r\n",
         "HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nthe 404 page");
  client.SetURL("http://www.example.com/a");
  const test::RaisedError raised = test::TransferError<HttpErrorKind::Protocol>(client);
  EXPECT_EQ(raised.message, "Not Found");
  EXPECT_EQ(raised.code, 404);
  EXPECT_EQ(raised.protocol, "HTTP");
  ASSERT_EQ(network.connections.size(), 2u);
  EXPECT_EQ(network.connections[1].address, kSite);  // the HEAD stopped before its location line
  EXPECT_EQ(network.connections[1].sends[0], "GET /a HTTP/1.0\r\n");
  EXPECT_EQ(client.ContentLength(), 9);  // but the GET read its whole header
  EXPECT_EQ(BodyText(), "before");
  // The GET's connection stays open until the client goes.
  EXPECT_FALSE(network.connections[1].closed);
  EXPECT_NE(client.SocketHandle(), nullptr);
}

// The limit lies at 300: 299 passes and 300 raises. A 302 raises here although the same status in
// the HEAD's reply lets the client follow a location. The 500 passes because its HTTP/1.1 line is
// not recognised and the HEAD's 200 stays.
TEST_F(HttpClient, ErrorStatusesOfTheGet) {
  for (const auto& [line, raises] :
       std::vector<std::pair<std::string, bool>>{{"HTTP/1.0 300 Multiple Choices", true},
                                                 {"HTTP/1.0 302 Found", true},
                                                 {"HTTP/1.0 299 Fine", false},
                                                 {"HTTP/1.1 500 Internal Server Error", false}}) {
    SCOPED_TRACE(line);
    network = MemoryNetwork();
    network.hosts = {{"www.example.com", kSite}};
    Answer(kHeadOk, line + "\r\n\r\nbody");
    THTTP http(network);
    http.SetURL("http://www.example.com/a");
    const Result<bool, HttpError> transfer = http.Transfer();
    if (raises) {
      ASSERT_FALSE(transfer);
      EXPECT_EQ(transfer.error().kind, HttpErrorKind::Protocol);
    } else {
      EXPECT_TRUE(transfer);
    }
  }
}

TEST_F(HttpClient, FollowsTheHeadsFirstLocationOnly) {
  struct Case {
    std::string name, proxy, head, get;
    Ipv4Address address;
    std::uint16_t port;
    std::string getLine;
  };
  // The first location line replaces the whole address, port included: without a port the GET goes
  // to 80. A second location line in the same header is ignored, so 81 is used and not 82. With a
  // proxy the connection stays at the proxy and only the URL in the request line changes.
  const std::vector<Case> cases = {
      {"another host and no port goes to port 80", "",
       "HTTP/1.0 302 Found\r\nLocation: http://mirror.example.com/new/kuc1a.bin\r\n\r\n", kGetOk, kMirror, 80,
       "GET /new/kuc1a.bin HTTP/1.0\r\n"},
      {"whatever the status, also one not recognised", "",
       "HTTP/1.1 200 OK\r\nlocation: http://mirror.example.com:81/b\r\nLocation: http://www.example.com:82/c\r\n\r\n",
       kGetOk, kMirror, 81, "GET /b HTTP/1.0\r\n"},
      {"a location without a path asks for the root", "",
       "HTTP/1.0 301 Moved\r\nLocation: http://mirror.example.com:81\r\n\r\n", kGetOk, kMirror, 81,
       "GET / HTTP/1.0\r\n"},
      {"the GET's location is not followed", "", kHeadOk,
       "HTTP/1.0 200 OK\r\nLocation: http://mirror.example.com/b\r\n\r\nbody", kSite, 80, "GET /a HTTP/1.0\r\n"},
      {"through a proxy the GET asks the proxy for the new URL", "proxy.example.com",
       "HTTP/1.0 302 Found\r\nLocation: http://mirror.example.com/b\r\n\r\n", kGetOk, kProxy, 8080,
       "GET http://mirror.example.com/b HTTP/1.0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network = MemoryNetwork();
    network.hosts = {{"www.example.com", kSite}, {"mirror.example.com", kMirror}, {"proxy.example.com", kProxy}};
    Answer(c.head, c.get);
    THTTP http(network);
    http.SetURL("http://www.example.com/a");
    http.SetProxy(c.proxy);
    EXPECT_TRUE(test::Transferred(http));
    ASSERT_EQ(network.connections.size(), 2u);
    EXPECT_EQ(network.connections[1].address, c.address);
    EXPECT_EQ(network.connections[1].port, c.port);
    EXPECT_EQ(network.connections[1].sends[0], c.getLine);
  }

  // The next Transfer starts again from URL, and may follow a location again.
  network = MemoryNetwork();
  network.hosts = {{"www.example.com", kSite}, {"mirror.example.com", kMirror}};
  // The HEAD's 302 does no harm because the GET's recognised line sets the status to 200;
  // otherwise it would still count and raise an error.
  const std::string moved = "HTTP/1.0 302 Found\r\nLocation: http://mirror.example.com/b\r\n\r\n";
  Answer(moved, kGetOk);
  Answer(moved, kGetOk);
  client.SetURL("http://www.example.com/a");
  EXPECT_TRUE(test::Transferred(client));
  EXPECT_TRUE(test::Transferred(client));
  // Two transfers of two connections each: HEAD to the site, GET to the mirror, and the same
  // again.
  ASSERT_EQ(network.connections.size(), 4u);
  EXPECT_EQ(network.connections[2].address, kSite);
  EXPECT_EQ(network.connections[3].address, kMirror);
}

TEST_F(HttpClient, KeepsTheStatusFromOneRequestToTheNext) {
  // A client that has made no request has the status 0.
  EXPECT_EQ(client.StatusCode(), 0);
  Answer("HTTP/1.0 404 Not Found\r\n\r\n", "HTTP/1.1 200 OK\r\n\r\nbody");
  client.SetURL("http://www.example.com/a");
  // The GET's status line is not recognised, so the HEAD's 404 is still in force.
  EXPECT_EQ(TransferError<HttpErrorKind::Protocol>(), "Not Found");
}

TEST_F(HttpClient, RaisesItsErrorsWithTheirWords) {
  client.SetURL("http://nowhere.example.com/a");
  EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(), "Couldn't resolve hostname nowhere.example.com");
  // A URL without a host gives an empty name, which is looked up like any other, so the message
  // ends after the space.
  client.SetURL("/system/kuc1a.bin");
  EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(), "Couldn't resolve hostname ");
  client.SetURL("http://www.example.com/a");
  client.SetProxy(" proxy.example.com");  // used as it stands, with its space
  EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(), "Couldn't resolve hostname  proxy.example.com");
  // The three failures so far came from the lookup, before a connection was tried.
  EXPECT_TRUE(network.connections.empty());

  client.SetProxy("");
  // The host is known now but no peer is queued, so the connection is refused: WinSock error
  // 10061. This is the Socket kind, which carries the number in its code, and not the TcpIp kind
  // of a failed lookup.
  const test::RaisedError raised = test::TransferError<HttpErrorKind::Socket>(client);
  EXPECT_EQ(raised.message, "Error creating socket");
  EXPECT_EQ(raised.code, 10061);
}

TEST_F(HttpClient, RaisesTheConversionErrorForNumbersThatAreNot) {
  // Text that is no number, an empty status code, a port above 65535 and a length too large for an
  // int all fail. "Content-Length:1x" complains of 'x' alone, as the character after the colon is
  // skipped first.
  const std::vector<std::tuple<std::string, std::string, std::string, std::string>> cases = {
      {"http://www.example.com:8o/a", "", "", "'8o' is not a valid integer value"},
      {"http://www.example.com:70000/a", "", "", "'70000' is not a valid port number"},
      {"http://www.example.com/a", "proxy.example.com:x", "", "'x' is not a valid integer value"},
      {"http://www.example.com/a", "", "HTTP/1.0 2x0 OK\r\n\r\n", "'2x0' is not a valid integer value"},
      {"http://www.example.com/a", "", "HTTP/1.0\r\n\r\n", "'' is not a valid integer value"},
      {"http://www.example.com/a", "", "HTTP/1.0 200 OK\r\nContent-Length: many\r\n\r\n",
       "'many' is not a valid integer value"},
      {"http://www.example.com/a", "", "HTTP/1.0 200 OK\r\nContent-Length:1x\r\n\r\n",
       "'x' is not a valid integer value"},
      {"http://www.example.com/a", "", "HTTP/1.0 200 OK\r\nContent-Length: 99999999999\r\n\r\n",
       "'99999999999' is not a valid integer value"},
      {"http://www.example.com/a", "", "HTTP/1.0 302 Found\r\nLocation: http://mirror.example.com:port/\r\n\r\n",
       "'port' is not a valid integer value"},
  };
  for (const auto& [url, proxy, head, message] : cases) {
    SCOPED_TRACE(url + " " + proxy + " " + head);
    network = MemoryNetwork();
    network.hosts = {{"www.example.com", kSite}, {"proxy.example.com", kProxy}};
    Answer(head, kGetOk);
    THTTP http(network);
    http.SetURL(url);
    http.SetProxy(proxy);
    const Result<bool, HttpError> transfer = http.Transfer();
    ASSERT_FALSE(transfer) << "no error";
    EXPECT_EQ(transfer.error(), (HttpError{HttpErrorKind::Convert, message, 0, ""}));
    // At most the HEAD was sent: an error in the URL, the proxy or the HEAD's header ends the
    // transfer before the GET.
    EXPECT_LE(network.connections.size(), 1u);
  }
}

TEST_F(HttpClient, EndsWaitsAfterTheTimeLimits) {
  // One peer is enough, since the HEAD never gets a whole header and no GET follows.
  network.peers = {Peer::SilentAfter("HTTP/1.0 200")};
  client.SetURL("http://www.example.com/a");
  EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(), "The server www.example.com did not answer within 30 seconds");

  network = MemoryNetwork();
  network.hosts = {{"www.example.com", kSite}};
  // 10060 is WinSock's number for a connection attempt that timed out. It is reported in the same
  // words as a silent server, with the connect limit in place of the receive limit.
  network.peers = {Peer::Refusing(ConnectFailure{true, 10060})};
  client.SetConnectTimeLimit(std::chrono::milliseconds(1500));
  EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(), "The server www.example.com did not answer within 1.5 seconds");
  EXPECT_EQ(client.SocketHandle(), nullptr);

  network = MemoryNetwork();
  network.hosts = {{"www.example.com", kSite}};
  network.peers = {Peer::Replying(kHeadOk), Peer::SilentAfter("HTTP/1.0 200 OK\r\n\r\npart of it")};
  client.SetReceiveTimeLimit(std::chrono::milliseconds(1000));
  client.Body().Write(std::string_view("before"));
  EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(), "The server www.example.com did not answer within 1 second");
  // A time-out differs from a connection that breaks off: there the part received is kept, here
  // the body is emptied, and the text written before is gone too.
  EXPECT_EQ(client.Body().Size(), 0u);  // no part of a body is left to be taken for the whole
}

TEST_F(HttpClient, BoundsTheMemoryOfAReply) {
  client.SetURL("http://www.example.com/a");
  client.SetBodyLimit(30);  // the header of each reply counts on its own
  const std::string thirty = "012345678901234567890123456789";
  // Header and body make 49 bytes, yet the limit of 30 is kept, because the 19 bytes of the header
  // are not added to the body's.
  Answer(kHeadOk, "HTTP/1.0 200 OK\r\n\r\n" + thirty);
  EXPECT_TRUE(test::Transferred(client));
  EXPECT_EQ(BodyText(), thirty);

  // The 31st byte is refused, and the 30 before it are removed as well.
  Answer(kHeadOk, "HTTP/1.0 200 OK\r\n\r\n" + thirty + "X");
  EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(), "The reply from www.example.com is larger than 30 bytes");
  EXPECT_EQ(client.Body().Size(), 0u);

  client.SetBodyLimit(100);  // a header without end is bounded too, also one of lone line feeds
  // Each line feed is dropped from the line, which stays empty, but it still counts: 101 bytes
  // against a limit of 100. Counting only the line's length would never end this reply.
  Answer(std::string(101, '\n'), kGetOk);
  EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(), "The reply from www.example.com is larger than 100 bytes");

  client.SetBodyLimit(64u * 1024 * 1024);  // and a header is bounded on its own, far below
  client.SetHeaderLimit(1024);
  // The HEAD failed just before, so its unused GET reply is removed; the next pair then starts
  // with the HEAD.
  network.peers.clear();
  network.connections.clear();
  Answer(kHeadOk, "HTTP/1.0 200 OK\r\nX: " + std::string(2000, 'a') + "\r\n\r\n");
  EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(), "The reply from www.example.com has a header longer than 1 KB");
  // At its edge: a header of exactly 1024 bytes, status line and blank line with their line ends
  // counted, is read (the body after it counts for nothing); one byte more is refused, in the HEAD's
  // reply as in the GET's.
  const auto header = [](std::size_t size) {
    const std::string status = "HTTP/1.0 200 OK\r\n";
    return status + "X: " + std::string(size - status.size() - 3 - 4, 'a') + "\r\n\r\n";
  };
  ASSERT_EQ(header(1024).size(), 1024u);
  Answer(header(1024), header(1024) + thirty);
  EXPECT_TRUE(test::Transferred(client));
  EXPECT_EQ(BodyText(), thirty);
  Answer(kHeadOk, header(1025) + thirty);
  EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(), "The reply from www.example.com has a header longer than 1 KB");
  network.peers.clear();  // a connection a peer each, afresh
  network.connections.clear();
  Answer(header(1025), kGetOk);
  EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(), "The reply from www.example.com has a header longer than 1 KB");

  // A new client shows the default limits, untouched by the setters above. The limit for a whole
  // transfer is longer than those for a single connect or receive.
  THTTP fresh(network);
  EXPECT_EQ(fresh.BodyLimit(), 64u * 1024 * 1024);
  EXPECT_EQ(fresh.HeaderLimit(), 64u * 1024);
  EXPECT_EQ(fresh.TransferTimeLimit(), std::chrono::seconds(120));
  EXPECT_EQ(fresh.ConnectTimeLimit(), std::chrono::seconds(30));
  EXPECT_EQ(fresh.ReceiveTimeLimit(), std::chrono::seconds(30));
}

// A line break in a URL or a sender would add header lines of its own to the request. A lone line
// feed is refused as well as CR LF.
TEST_F(HttpClient, RefusesRequestsThatWouldHoldALineBreak) {
  for (const std::string& url :
       {std::string("http://www.example.com/a\r\nAuthorization: x"), std::string("http://www.example.com/a\nb")}) {
    network = MemoryNetwork();
    network.hosts = {{"www.example.com", kSite}};
    Answer(kHeadOk, kGetOk);
    THTTP http(network);
    http.SetURL(url);
    const Result<bool, HttpError> transfer = http.Transfer();
    ASSERT_FALSE(transfer);
    EXPECT_EQ(transfer.error().kind, HttpErrorKind::TcpIp);
    // The check comes after the HEAD's connection is opened but before its first send, so the
    // server receives nothing, not even the lines that were in order.
    ASSERT_EQ(network.connections.size(), 1u);
    EXPECT_TRUE(network.connections[0].sends.empty());
  }
  Answer(kHeadOk, kGetOk);
  client.SetURL("http://www.example.com/a");
  client.SetSender("ann\r\nX: 1");
  EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(), "The request would hold a line break and was not sent");
}

// TTcpIp itself: its lines, its states and its own Transfer.
TEST_F(HttpClient, ReadsLinesWithoutConsumingWhatFollows) {
  // The end of the data ends a line too: "half a li" is returned as it is, and the read after it
  // gives an empty line and no error. In the third case the four lone signs vanish, leaving two
  // empty lines and then the end.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"ab\r\ncd\r\n", {"ab", "cd", ""}}, {"a\rb\nc\r\n", {"abc", ""}},
      {"\r\r\n\n\r\n", {"", "", ""}},     {"x\r", {"x", ""}},
      {"half a li", {"half a li", ""}},
  };
  for (const auto& [reply, lines] : cases) {
    network.peers = {Peer::Replying(reply)};
    network.connections.clear();
    TTcpIp tcp(network);
    tcp.SetHost("www.example.com");
    ASSERT_TRUE(tcp.OpenConnection());
    for (const std::string& line : lines) {
      const Result<std::string, HttpError> read = tcp.ReadLine();
      ASSERT_TRUE(read) << read.error().message;
      EXPECT_EQ(*read, line) << reply;
    }
    // An empty line alone does not tell the end of the data from an empty line in the reply;
    // Closed does.
    EXPECT_TRUE(tcp.Closed());
  }

  // The receive for the line may already have brought "rest" with it. ReceiveData has to hand out
  // those bytes first.
  network.peers = {Peer::Replying("line\r\nrest")};
  network.connections.clear();
  TTcpIp tcp(network);
  tcp.SetHost("www.example.com");
  ASSERT_TRUE(tcp.OpenConnection());
  const Result<std::string, HttpError> line = tcp.ReadLine();
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, "line");
  std::array<std::byte, 16> buffer{};
  const Result<std::size_t, HttpError> received = tcp.ReceiveData(buffer);
  ASSERT_TRUE(received);
  // The four bytes that are there are returned; the call does not wait until the 16-byte buffer is
  // full.
  EXPECT_EQ(*received, 4u);
  EXPECT_EQ(static_cast<char>(buffer[0]), 'r');
}

TEST_F(HttpClient, TcpIpStatesAndItsOwnTransfer) {
  TTcpIp tcp(network);
  EXPECT_EQ(tcp.SocketState(), ConnectionState::NoSocket);
  // The two questions differ: IsClosed is true while there is no open socket, Closed only once the
  // other side has ended the connection. Before the first connection they therefore disagree.
  EXPECT_TRUE(tcp.IsClosed());
  EXPECT_FALSE(tcp.Closed());

  network.peers = {Peer::Replying("everything\r\n\r\nuntil the end", 5)};
  // A dotted address is used without a lookup, so this test adds no host to the network.
  tcp.SetHost("127.0.10.2");
  tcp.SetPort(7);
  // The base Transfer sends nothing and knows no header: it takes everything up to the close,
  // empty lines included, then closes the socket and sets the body's position back to 0.
  EXPECT_TRUE(test::Transferred(tcp));
  const auto bytes = tcp.Body().Bytes();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "everything\r\n\r\nuntil the end");
  EXPECT_EQ(tcp.Body().Position(), 0u);
  EXPECT_EQ(tcp.Address(), kMirror);
  EXPECT_EQ(network.connections[0].port, 7);
  EXPECT_TRUE(network.connections[0].closed);
  EXPECT_TRUE(network.connections[0].sends.empty());

  // Added behind the peer already used, as the first connection is still in the network's list.
  network.peers.push_back(Peer::Replying("x"));
  ASSERT_TRUE(tcp.OpenConnection());
  EXPECT_FALSE(tcp.Closed());  // cleared by the new connection
  EXPECT_EQ(tcp.SocketState(), ConnectionState::Connected);
  tcp.CloseConnection();
  EXPECT_EQ(tcp.SocketState(), ConnectionState::NoSocket);
}

}  // namespace
}  // namespace kuc::net
