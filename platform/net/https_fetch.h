// One file fetched over HTTPS through libcurl (curl_library.h), bounded and checked, with every failure
// said in a user's words.
//
//   FetchRequest request{"https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"};
//   const auto body = FetchOverHttps(request);
//   // the body, or a problem whose reason reads "the server's certificate is not trusted"
//
// Only https:// is spoken, also by the redirects it follows (at most kMostRedirects, each a request of
// its own, and each refused unless it leads to an https:// address); the server's
// certificate must verify against the system's certificate authorities (or only those of caFile) and
// name the host. The whole fetch ends within timeLimit (sooner when the server has not finished the
// secure handshake within connectLimit; the reason names the limit that ran out), and a body beyond
// bodyLimit bytes is refused as soon as it is announced or has come. The proxy is an HTTP proxy that
// tunnels (CONNECT); with none, the connection is direct, whatever the environment says. Nothing of the
// body is kept on a failure.
//
// The fetch blocks its caller; waiting() is called about ten times a second meanwhile (a window repaints
// there). No Qt.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/base/result.h"

namespace kuc::net {

inline constexpr int kMostRedirects = 5;

struct Proxy {
  std::string host;  // empty: no proxy
  std::string port;  // empty: 8080
  std::string user;  // empty: none sent
  std::string password;
};

struct FetchRequest {
  std::string url;
  std::string caFile;  // empty: the system's certificate authorities
  Proxy proxy;
  std::string userAgent;
  std::chrono::milliseconds timeLimit = std::chrono::seconds(120);
  std::size_t bodyLimit = 16u << 20;
  std::function<void()> waiting;
  std::chrono::milliseconds connectLimit = std::chrono::seconds(30);  // the connection and its secure handshake
};

enum class FetchFailure {
  NotHttps,         // the address, before anything is sent
  NoLibrary,        // libcurl cannot be opened
  CaFileUnusable,   // caFile cannot be read as certificates
  HostNotFound,     // the server's or the proxy's name
  NoConnection,     // refused, unreachable
  ProxyRefused,     // the proxy would not tunnel to the server
  NotTrusted,       // the certificate does not verify (an unknown authority, expired, revoked)
  WrongHost,        // the certificate verifies but is not the host's
  NoSecureChannel,  // the TLS handshake failed otherwise
  RedirectNotHttps,
  TooManyRedirects,
  HttpStatus,  // a status of 400 or more, or a redirect without a place
  TooLarge,
  CutShort,  // the connection ended before the whole body
  TimedOut,
  Other,
};

struct FetchProblem {
  FetchFailure kind = FetchFailure::Other;
  std::string reason;  // "the server's certificate is not trusted"

  bool operator==(const FetchProblem&) const = default;
};

Result<std::string, FetchProblem> FetchOverHttps(const FetchRequest& request);

// The host of an address as its reasons name it: "www.ecb.europa.eu" of "https://www.ecb.europa.eu/x"
// ("::1" of "https://[::1]:8443/x").
std::string HostOf(const std::string& url);
// The port the address names, else "443".
std::string PortOf(const std::string& url);

}  // namespace kuc::net
