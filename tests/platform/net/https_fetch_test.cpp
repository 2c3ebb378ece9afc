// The HTTPS fetch against nginx with certificates made in the test, tinyproxy, and scripted servers that
// misbehave: what a good site serves comes back whole, and every refusal says which in a user's words.
#include "platform/net/https_fetch.h"

#include <gtest/gtest.h>

#include "tests/converter/https/support/rates_servers.h"
#include "tests/converter/update/support/peers.h"
#include "tests/converter/update/support/scripted_server.h"

namespace kuc::test {
namespace {

using net::FetchFailure;
using net::FetchOverHttps;
using net::FetchRequest;

// Every test gets its own folder and its own running servers, which publish one known rates.xml.
// The tests compare what they fetch with the same RatesXml call that SetUp serves, so those texts
// must be changed together.
class HttpsFetch : public testing::Test {
 protected:
  void SetUp() override {
    std::string problem;
    servers_ = RatesServers::Start(folder_.Path(), problem);
    // A fatal failure in SetUp makes googletest skip the test body, so the tests may use servers_
    // without checking it.
    ASSERT_TRUE(servers_) << problem;
    servers_->Serve("rates.xml", RatesXml("<Cube currency='USD' rate='1.25'/>"));
  }

  // Sets only the address, the test's own authorities and the user agent. Limits, proxy and
  // callback keep their defaults, and a test that needs others changes the returned copy.
  FetchRequest Request(const std::string& url) const {
    FetchRequest request;
    request.url = url;
    request.caFile = servers_->CaFile().string();
    request.userAgent = "Kavrin Unit Converter";
    return request;
  }

  // Members are destroyed in reverse order, so declaring folder_ first keeps the folder in place
  // until servers_, which was started in it, is gone.
  const TemporaryFolder folder_{"kuc-https"};
  std::unique_ptr<RatesServers> servers_;
};

TEST_F(HttpsFetch, TakesTheFileFromATrustedSiteAndFollowsHttpsRedirects) {
  for (const std::string path : {"/rates.xml", "/to-self"}) {
    FetchRequest request = Request(servers_->Url(path));
    const auto body = FetchOverHttps(request);
    ASSERT_TRUE(body) << path << ": " << body.error().reason;
    EXPECT_EQ(*body, RatesXml("<Cube currency='USD' rate='1.25'/>"));
  }
  // The body is the same for both paths, so only the log shows that a redirect was really answered
  // and that the user agent went with the request.
  EXPECT_NE(servers_->AccessLog().find("\"GET /to-self HTTP/1.1\" 302 \"Kavrin Unit Converter\""), std::string::npos)
      << servers_->AccessLog();
}

TEST_F(HttpsFetch, RefusesWhatIsNotATrustedHttpsAnswerSayingWhich) {
  // 16 << 20 is 16,777,216 bytes; the one byte more makes this the smallest file that the default
  // limit must refuse.
  servers_->Serve("large.xml", std::string((16u << 20) + 1, ' '));
  // Each row gives an address, the kind of failure and the full reason. The reasons are built from
  // the servers' addresses while the test runs, so they match wherever the servers listen.
  const struct {
    std::string url;
    FetchFailure kind;
    std::string reason;
  } cases[] = {
      {servers_->UntrustedUrl("/rates.xml"), FetchFailure::NotTrusted, "the server's certificate is not trusted"},
      {servers_->WrongHostUrl("/rates.xml"), FetchFailure::WrongHost,
       "the server's certificate is not for " + servers_->Site(1).address},
      {servers_->PlainUrl("/rates.xml"), FetchFailure::NotHttps,
       "\"" + servers_->PlainUrl("/rates.xml") + "\" is a plain http:// address, and only https:// is used"},
      {"ftp://" + servers_->Site(0).Text() + "/rates.xml", FetchFailure::NotHttps,
       "\"ftp://" + servers_->Site(0).Text() + "/rates.xml\" is not an https:// address"},
      {"https://" + servers_->Site(3).Text() + "/rates.xml", FetchFailure::NoSecureChannel,
       "no secure connection could be made with " + servers_->Site(3).address},
      {servers_->Url("/to-plain"), FetchFailure::RedirectNotHttps,
       "the server sent the request on to an address that is not https://"},
      {servers_->Url("/loop"), FetchFailure::TooManyRedirects, "the server sent the request on more than 5 times"},
      {servers_->Url("/missing.xml"), FetchFailure::HttpStatus, "the server answered 404 Not Found"},
      {servers_->Url("/cut"), FetchFailure::CutShort, "the connection ended before the whole file had come"},
      {servers_->Url("/large.xml"), FetchFailure::TooLarge, "the file is larger than 16 MB"},
      {"https://nosuch.invalid/rates.xml", FetchFailure::HostNotFound,
       "the server's name \"nosuch.invalid\" could not be found"},
  };
  for (const auto& c : cases) {
    const auto body = FetchOverHttps(Request(c.url));
    // A row that unexpectedly succeeds has no error to read, so the test stops there; a wrong kind
    // or reason is only recorded and the next rows still run.
    ASSERT_FALSE(body) << c.url;
    EXPECT_EQ(body.error().kind, c.kind) << c.url << ": " << body.error().reason;
    EXPECT_EQ(body.error().reason, c.reason) << c.url;
  }
  // A body that announces more than the limit is refused before it comes; one sent without its length as
  // soon as it passes the limit.
  for (const std::string path : {"/rates.xml", "/endless"}) {
    FetchRequest small = Request(servers_->Url(path));
    // The two limits also check the unit in the reason: 1 << 20 is 1,048,576 bytes and is told as
    // "1 MB", while 100 is told in bytes.
    small.bodyLimit = path == "/endless" ? 1u << 20 : 100;
    EXPECT_EQ(FetchOverHttps(small).error(),
              (net::FetchProblem{FetchFailure::TooLarge, path == "/endless" ? "the file is larger than 1 MB"
                                                                            : "the file is larger than 100 bytes"}))
        << path;
  }

  // The system's authorities do not know the test's, and a file of authorities that is not one is said.
  FetchRequest system = Request(servers_->Url("/rates.xml"));
  system.caFile.clear();
  EXPECT_EQ(FetchOverHttps(system).error().reason, "the server's certificate is not trusted");
  FetchRequest missing = Request(servers_->Url("/rates.xml"));
  // Nothing creates this file in the test's folder. The reason quotes the path as it was given, so
  // the expected text is built from the same field.
  missing.caFile = (folder_ / "none.pem").string();
  EXPECT_EQ(FetchOverHttps(missing).error().reason,
            "the certificate authorities of \"" + missing.caFile + "\" could not be read");
}

TEST_F(HttpsFetch, EndsAtItsTimeLimitAndWhenNoConnectionIsMade) {
  ScriptedServer silent({{"", true}});
  FetchRequest request = Request("https://" + silent.Where().Text() + "/rates.xml");
  // The reason gives whole seconds, rounded down: 1500 ms is told as "1 second".
  request.timeLimit = std::chrono::milliseconds(1500);
  int waits = 0;
  request.waiting = [&waits] { ++waits; };
  const auto start = std::chrono::steady_clock::now();
  const auto body = FetchOverHttps(request);
  ASSERT_FALSE(body);
  EXPECT_EQ(body.error(), (net::FetchProblem{FetchFailure::TimedOut, "the file did not come within 1 second"}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // Ten calls a second over 1.5 seconds would be about 15, so asking for 5 leaves room for a slow
  // machine.
  EXPECT_GE(waits, 5);  // the caller was called back while the fetch waited, about ten times a second

  // A server that never finishes the secure handshake ends the fetch at the connection's shorter limit,
  // and the reason names that limit, not the fetch's.
  ScriptedServer stalling({{"", true}});
  FetchRequest handshake = Request("https://" + stalling.Where().Text() + "/rates.xml");
  handshake.timeLimit = std::chrono::seconds(20);
  // The two limits lie far apart so that a mix-up shows: were the 20 seconds used, both the reason
  // and the 10-second bound below would fail.
  handshake.connectLimit = std::chrono::milliseconds(1200);
  const auto handshakeStart = std::chrono::steady_clock::now();
  const auto stalled = FetchOverHttps(handshake);
  ASSERT_FALSE(stalled);
  EXPECT_EQ(stalled.error(), (net::FetchProblem{FetchFailure::TimedOut, "the file did not come within 1 second"}));
  EXPECT_LT(std::chrono::steady_clock::now() - handshakeStart, std::chrono::seconds(10));

  // A refusal must be told apart from silence: the kind is NoConnection, not TimedOut.
  const RefusingPort refusing;
  const auto refused = FetchOverHttps(Request("https://" + refusing.Where().Text() + "/rates.xml"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), (net::FetchProblem{FetchFailure::NoConnection,
                                                "no connection could be made to " + refusing.Where().address}));
}

TEST_F(HttpsFetch, GoesThroughTheProxyAndSaysWhenTheProxyRefuses) {
  std::string problem;
  const auto tinyproxy = TinyproxyServer::Start(folder_ / "tinyproxy", 0, problem);
  ASSERT_TRUE(tinyproxy) << problem;
  {
    FetchRequest request = Request(servers_->Url("/rates.xml"));
    request.proxy = {tinyproxy->Where().address, std::to_string(tinyproxy->Where().port), "ann", "secret"};
    const auto body = FetchOverHttps(request);
    ASSERT_TRUE(body) << body.error().reason;
    EXPECT_EQ(*body, RatesXml("<Cube currency='USD' rate='1.25'/>"));
  }
  // A direct fetch would bring the same body, so the proxy's log is what proves that the request
  // went through it.
  EXPECT_NE(tinyproxy->Log().find("CONNECT"), std::string::npos) << tinyproxy->Log();

  // A proxy that will not tunnel, and one that is not there.
  ScriptedServer refusing({{"HTTP/1.1 403 Filtered\r\nContent-Length: 0\r\n\r\n"}});
  FetchRequest request = Request(servers_->Url("/rates.xml"));
  request.proxy = {refusing.Where().address, std::to_string(refusing.Where().port), "", ""};
  const auto refused = FetchOverHttps(request);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, FetchFailure::ProxyRefused) << refused.error().reason;
  // "Filtered" is not the usual phrase for 403, so finding it in the reason shows that the text
  // was taken from the proxy's own reply.
  EXPECT_EQ(refused.error().reason, "the proxy " + refusing.Where().Text() + " would not connect to " +
                                        servers_->Site(0).address + " (403 Filtered)");
  EXPECT_EQ(refusing.Requests().at(0).substr(0, 8), "CONNECT ");
  // The search would match "Proxy-Authorization" as well, so it covers both headers: with an empty
  // user and password, neither is sent.
  EXPECT_EQ(refusing.Requests().at(0).find("Authorization"), std::string::npos);

  const RefusingPort nowhere;
  // Only the proxy changes and the target stays a working site, so the failure can come from the
  // proxy alone. The reason must name the proxy, not the site.
  request.proxy = {nowhere.Where().address, std::to_string(nowhere.Where().port), "", ""};
  EXPECT_EQ(FetchOverHttps(request).error().reason,
            "no connection could be made to the proxy " + nowhere.Where().Text());
}

TEST(HttpsAddress, HostAndPortOfAnAddress) {
  EXPECT_EQ(net::HostOf("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"), "www.ecb.europa.eu");
  EXPECT_EQ(net::PortOf("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"), "443");
  // The first ":" belongs to the user and password, so the host starts after the "@".
  EXPECT_EQ(net::HostOf("https://ann:pw@127.4.5.6:8443"), "127.4.5.6");
  // A "?" ends the port even where no path comes before it.
  EXPECT_EQ(net::PortOf("https://ann:pw@127.4.5.6:8443?x"), "8443");
  // The brackets are dropped from the host, and the colons inside them do not start a port.
  EXPECT_EQ(net::HostOf("https://[::1]:8443/x"), "::1");
  EXPECT_EQ(net::PortOf("https://[::1]:8443/x"), "8443");
  // Without a port after the "]" the default of https applies; splitting at the last ":" would
  // wrongly find one inside the address.
  EXPECT_EQ(net::PortOf("https://[::1]/x"), "443");
}

}  // namespace
}  // namespace kuc::test
