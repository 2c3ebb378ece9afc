// THTTP: the HEAD and GET requests of one Transfer, their header reading and the one redirect.
#include <algorithm>

#include "platform/base/printable.h"
#include "platform/base/product.h"
#include "platform/net/http_client.h"
#include "platform/net/http_failure.h"
#include "platform/net/str_to_int.h"

namespace kuc::net {
namespace {

constexpr std::string_view kStatusVersion = "HTTP/1.0";
constexpr std::uint16_t kHttpPort = 80;
constexpr std::uint16_t kProxyPort = 8080;

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

// The characters from position `from` (counting from 1) on, at most count of them; empty beyond the end.
std::string Copy(const std::string& text, std::size_t from, std::size_t count = std::string::npos) {
  if (from > text.size()) return {};
  return text.substr(from - 1, count);
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

Result<bool, HttpError> THTTP::Transfer() {
  return Caught([this] { TransferOrRaise(); });
}

void THTTP::TransferOrRaise() {
  const TransferClock clock(*this);
  redirected_ = false;
  if (!proxy_.empty()) {
    const UrlParts proxy = ParseUrl(proxy_);  // its user and password go no further
    SetHost(proxy.host);
    SetPort(proxy.port.empty() ? kProxyPort : ValueOrRaise(StrToPort(proxy.port)));
    requestPath_ = url_;
  } else {
    const UrlParts target = ParseUrl(url_);
    SetHost(target.host);
    SetPort(target.port.empty() ? kHttpPort : ValueOrRaise(StrToPort(target.port)));
    requestPath_ = target.path;
  }
  if (requestPath_.empty()) requestPath_ = "/";

  OpenConnectionOrRaise();
  RequestHead();
  CloseConnection();
  if (requestPath_.empty()) requestPath_ = "/";  // a location without a path, "http://host:81"
  OpenConnectionOrRaise();
  RequestGet();
  CloseConnection();
}

void THTTP::RequestHead() {
  SendRequest(Method::Head);
  ReadHeader(Method::Head);
}

void THTTP::RequestGet() {
  SendRequest(Method::Get);
  ReadHeader(Method::Get);
  if (statusCode_ >= 300) {
    RaiseHttpError(HttpErrorKind::Protocol, Printable(statusText_), static_cast<std::uint16_t>(statusCode_), "HTTP");
  }
  ReceiveBody(contentLength_ > 0 ? static_cast<std::size_t>(contentLength_) : 0);
}

// Each line goes out in a send of its own. Texts that would break a line (a URL taken from a downloaded
// file, say) are refused before anything is sent, so that they cannot add header lines of their own.
void THTTP::SendRequest(Method method) {
  if (HoldsLineBreak(requestPath_) || HoldsLineBreak(sender_) || HoldsLineBreak(reference_)) {
    RaiseHttpError(HttpErrorKind::TcpIp, "The request would hold a line break and was not sent");
  }
  SendText(std::string(method == Method::Head ? "HEAD" : "GET") + " " + requestPath_ + " HTTP/1.0\r\n");
  if (!sender_.empty()) SendText("From: " + sender_ + "\r\n");
  if (!reference_.empty()) SendText("Referer: " + reference_ + "\r\n");
  SendText("User-Agent: " + Product().userAgent + "\r\n");
  if (noCache_) SendText("Pragma: no-cache\r\n");
  SendText("\r\n");
}

void THTTP::ReadHeader(Method method) {
  for (std::string line = ReadLineOrRaise(); !line.empty(); line = ReadLineOrRaise()) {
    if (line.starts_with(kStatusVersion)) {
      if (TakeStatusLine(line, method)) return;
      continue;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // One space after the colon is taken for granted: "Content-Length:1234" gives "234".
    TakeHeaderLine(LowerCase(line.substr(0, colon)), Copy(line, colon + 3), method);
  }
}

// "HTTP/1.0 404 Not Found": the code is characters 10 to 12, the text everything from character 14.
bool THTTP::TakeStatusLine(const std::string& line, Method method) {
  statusCode_ = ValueOrRaise(StrToInt(Copy(line, 10, 3)));
  statusText_ = Copy(line, 14);
  return method == Method::Head && statusCode_ >= 400;
}

void THTTP::TakeHeaderLine(const std::string& name, const std::string& value, Method method) {
  if (name == "location" && method == Method::Head) {
    FollowLocation(value);
  } else if (name == "content-length") {
    contentLength_ = ValueOrRaise(StrToInt(value));
  } else if (name == "content-type") {
    contentType_ = value;
  }
}

// Through a proxy the GET asks the proxy for the new URL; directly it goes to the new host and port.
// Whatever the status, only the first location of a Transfer is followed.
void THTTP::FollowLocation(const std::string& location) {
  if (redirected_) return;
  redirected_ = true;
  if (!proxy_.empty()) {
    requestPath_ = location;
    return;
  }
  const UrlParts target = ParseUrl(location);
  SetHost(target.host);
  requestPath_ = target.path;
  SetPort(target.port.empty() ? kHttpPort : ValueOrRaise(StrToPort(target.port)));
}

}  // namespace kuc::net
