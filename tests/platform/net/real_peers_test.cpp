// The client against servers that nobody here wrote: nginx as the web server and tinyproxy as the proxy,
// each started by the test on loopback addresses of its own.
//
// nginx answers an HTTP/1.0 request with an "HTTP/1.1" status line, which the client does not recognise:
// against it, StatusCode stays 0 and a 404 is no error (its page arrives as the body). tinyproxy's own
// error pages carry "HTTP/1.0" and are recognised.
#include <gtest/gtest.h>

#include <random>

#include "platform/net/http_client.h"
#include "tests/converter/update/support/peers.h"
#include "tests/converter/update/support/scripted_server.h"
#include "tests/converter/update/support/transfer_error.h"

namespace kuc::net {
namespace {

using test::Endpoint;
using test::NginxServer;
using test::NginxSite;
using test::TinyproxyServer;

std::string BodyText(const TTcpIp& client) {
  const auto bytes = client.Body().Bytes();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Bytes that no simple pattern repeats in, so that a lost, doubled or moved block shows.
std::string PseudoRandomBytes(std::size_t size) {
  std::mt19937_64 random(20240613);
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; i += 8) {
    const std::uint64_t word = random();
    for (std::size_t j = 0; j < 8 && i + j < size; ++j) bytes[i + j] = static_cast<char>(word >> (8 * j));
  }
  return bytes;
}

class RealPeers : public ::testing::Test {
 protected:
  // One nginx serving www/ on an address of its own, with a 302 at /old that names the second site, on
  // "localhost" and another port, serving www2/.
  void StartNginx() {
    test::WriteText(folder.Path() / "www" / "system" / "kuc1a.bin", "RemotKUnitConv1a remote file\r\n\x01\x02");
    test::WriteText(folder.Path() / "www" / "index.html", "<html>the index</html>\n");
    test::WriteText(folder.Path() / "www2" / "moved" / "target.txt", "the moved file\n");
    std::string problem;
    nginx = NginxServer::Start(folder.Path() / "nginx",
                               {NginxSite{"", folder.Path() / "www",
                                          "location = /old { return 302 http://localhost:{PORT1}/moved/target.txt; }"},
                                NginxSite{"127.0.0.1", folder.Path() / "www2", ""}},
                               problem);
    ASSERT_TRUE(nginx) << problem;
  }

  void StartTinyproxy(std::uint16_t port = 0) {
    std::string problem;
    proxy = TinyproxyServer::Start(folder.Path() / "tinyproxy", port, problem);
    ASSERT_TRUE(proxy) << problem;
  }

  test::TemporaryFolder folder;
  std::unique_ptr<NginxServer> nginx;
  std::unique_ptr<TinyproxyServer> proxy;
  THTTP client;
};

TEST_F(RealPeers, NginxServesAFile) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  client.SetURL(nginx->Site(0).Url("/system/kuc1a.bin"));
  EXPECT_TRUE(test::Transferred(client));
  EXPECT_EQ(BodyText(client), "RemotKUnitConv1a remote file\r\n\x01\x02");
  EXPECT_EQ(client.Body().Position(), 0u);
  EXPECT_EQ(client.ContentLength(), 32);
  EXPECT_EQ(client.ContentType(), "application/octet-stream");
  EXPECT_EQ(client.StatusCode(), 0);  // "HTTP/1.1 200 OK" is not recognised
  EXPECT_EQ(nginx->AccessLog(0),
            "\"HEAD /system/kuc1a.bin HTTP/1.0\" 200 \"Kavrin Unit Convertor\"\n"
            "\"GET /system/kuc1a.bin HTTP/1.0\" 200 \"Kavrin Unit Convertor\"\n");
}

TEST_F(RealPeers, NginxServesTheRootForAUrlWithoutAPath) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  client.SetURL(nginx->Site(0).Url());
  EXPECT_TRUE(test::Transferred(client));
  EXPECT_EQ(BodyText(client), "<html>the index</html>\n");
  EXPECT_EQ(client.ContentType(), "text/html");
  EXPECT_EQ(nginx->AccessLog(0),
            "\"HEAD / HTTP/1.0\" 200 \"Kavrin Unit Convertor\"\n"
            "\"GET / HTTP/1.0\" 200 \"Kavrin Unit Convertor\"\n");
}

TEST_F(RealPeers, NginxsNotFoundIsNoErrorForItsStatusLineIsHttp11) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  client.SetURL(nginx->Site(0).Url("/system/missing.bin"));
  EXPECT_TRUE(test::Transferred(client));  // the HEAD's 404 does not stop the GET, and the GET's is not recognised
  EXPECT_NE(BodyText(client).find("<title>404 Not Found</title>"), std::string::npos) << BodyText(client);
  EXPECT_EQ(client.StatusCode(), 0);
  EXPECT_EQ(nginx->AccessLog(0),
            "\"HEAD /system/missing.bin HTTP/1.0\" 404 \"Kavrin Unit Convertor\"\n"
            "\"GET /system/missing.bin HTTP/1.0\" 404 \"Kavrin Unit Convertor\"\n");
}

TEST_F(RealPeers, NginxRedirectsToAnotherHostAndPort) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  client.SetURL(nginx->Site(0).Url("/old"));
  EXPECT_TRUE(test::Transferred(client));
  EXPECT_EQ(BodyText(client), "the moved file\n");
  EXPECT_EQ(client.Host(), "localhost");  // looked up by the system
  EXPECT_EQ(client.Port(), nginx->Site(1).port);
  EXPECT_EQ(client.Address(), (Ipv4Address{{127, 0, 0, 1}}));
  EXPECT_EQ(nginx->AccessLog(0), "\"HEAD /old HTTP/1.0\" 302 \"Kavrin Unit Convertor\"\n");
  EXPECT_EQ(nginx->AccessLog(1), "\"GET /moved/target.txt HTTP/1.0\" 200 \"Kavrin Unit Convertor\"\n");
}

TEST_F(RealPeers, NginxSends48MegabytesByteForByte) {
  const std::string large = PseudoRandomBytes(48u * 1024 * 1024);
  test::WriteText(folder.Path() / "www" / "large.bin", large);
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  client.SetURL(nginx->Site(0).Url("/large.bin"));
  EXPECT_TRUE(test::Transferred(client));
  ASSERT_EQ(client.Body().Size(), large.size());
  EXPECT_TRUE(BodyText(client) == large);  // not EXPECT_EQ: a failure would print 48 MB
  EXPECT_EQ(client.ContentLength(), static_cast<int>(large.size()));
}

TEST_F(RealPeers, TinyproxyFetchesTheWholeUrl) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  ASSERT_NO_FATAL_FAILURE(StartTinyproxy());
  const std::string url = nginx->Site(0).Url("/system/kuc1a.bin");
  client.SetURL(url);
  client.SetProxy(proxy->Where().Text());
  EXPECT_TRUE(test::Transferred(client));
  EXPECT_EQ(BodyText(client), "RemotKUnitConv1a remote file\r\n\x01\x02");
  EXPECT_EQ(client.Host(), proxy->Where().address);
  const std::string log = proxy->Log();
  EXPECT_NE(log.find("): HEAD " + url + " HTTP/1.0\n"), std::string::npos) << log;
  EXPECT_NE(log.find("): GET " + url + " HTTP/1.0\n"), std::string::npos) << log;
  EXPECT_NE(nginx->AccessLog(0).find("\"GET /system/kuc1a.bin HTTP/1.0\" 200 \"Kavrin Unit Convertor\""),
            std::string::npos);
}

TEST_F(RealPeers, TinyproxyWithoutAPortIsOn8080) {
  ASSERT_NO_FATAL_FAILURE(StartNginx());
  ASSERT_NO_FATAL_FAILURE(StartTinyproxy(8080));
  client.SetURL(nginx->Site(0).Url("/system/kuc1a.bin"));
  client.SetProxy(proxy->Where().address);
  EXPECT_TRUE(test::Transferred(client));
  EXPECT_EQ(BodyText(client), "RemotKUnitConv1a remote file\r\n\x01\x02");
  EXPECT_EQ(client.Port(), 8080);
}

// The proxy text's user and password go nowhere: not to tinyproxy, and so not on to the server, whose
// scripted stand-in here records the bytes that tinyproxy forwards.
TEST_F(RealPeers, TinyproxyNeverSeesTheCredentialsOfTheProxyText) {
  ASSERT_NO_FATAL_FAILURE(StartTinyproxy());
  test::ScriptedServer server({{"HTTP/1.0 200 OK\r\n\r\n"}, {"HTTP/1.0 200 OK\r\n\r\nthe body"}});
  client.SetURL(server.Where().Url("/system/kuc1a.bin"));
  client.SetProxy("kuc-user:kuc-secret@" + proxy->Where().Text());
  EXPECT_TRUE(test::Transferred(client));
  EXPECT_EQ(BodyText(client), "the body");
  const std::vector<std::string> forwarded = server.Requests();
  ASSERT_EQ(forwarded.size(), 2u);
  for (const std::string& request : forwarded) {
    EXPECT_TRUE(request.starts_with("HEAD /system/kuc1a.bin HTTP/1.0\r\n") ||
                request.starts_with("GET /system/kuc1a.bin HTTP/1.0\r\n"))
        << request;
    EXPECT_NE(request.find("User-Agent: Kavrin Unit Convertor\r\n"), std::string::npos) << request;
    for (const char* secret : {"kuc-user", "kuc-secret", "uthorization"}) {
      EXPECT_EQ(request.find(secret), std::string::npos) << request;
    }
  }
  EXPECT_EQ(proxy->Log().find("kuc-secret"), std::string::npos);
}

TEST_F(RealPeers, TinyproxysOwnErrorIsAProtocolError) {
  ASSERT_NO_FATAL_FAILURE(StartTinyproxy());
  const test::RefusingPort nowhere;
  client.SetURL(nowhere.Where().Url("/system/kuc1a.bin"));
  client.SetProxy(proxy->Where().Text());
  const test::RaisedError raised = test::TransferError<HttpErrorKind::Protocol>(client);
  EXPECT_EQ(raised.message, "Unable to connect");  // "HTTP/1.0 500 Unable to connect"
  EXPECT_EQ(raised.code, 500);
  EXPECT_EQ(client.Body().Size(), 0u);
}

}  // namespace
}  // namespace kuc::net
