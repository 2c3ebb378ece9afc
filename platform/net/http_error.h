// How a transfer of the HTTP client (http_client.h) failed: a value, with the words the application shows
// for it as they stand. The kinds are the errors the client raised on Windows, by their class names there:
//
//   TcpIp     ETcpIpError     "Couldn't resolve hostname www.example.com"; also a server that does not
//                             answer in time, a transfer past its time limit, a header beyond the
//                             client's bound, a connection that broke off before its first byte, a
//                             request that would hold a line break
//   TooLarge  ETooLargeError  "The reply from www.example.com is larger than 64 MB": a header or body
//                             beyond BodyLimit (a TcpIp error of its own kind)
//   Socket    ESocketError    "Error creating socket", code the WinSock error (10061: refused)
//   Protocol  EProtocolError  the status text of a GET answered with 300 or more ("Not Found"), code the
//                             status, protocol "HTTP"
//   Convert   EConvertError   "'12a' is not a valid integer value": a port, status code or content length
//                             that is not a decimal number (str_to_int.h)
//
// Messages are Windows-1252 text; the bytes of the server's that reach them are shown with their control
// characters escaped.
#pragma once

#include <cstdint>
#include <string>

namespace kuc::net {

enum class HttpErrorKind { TcpIp, TooLarge, Socket, Protocol, Convert };

struct HttpError {
  HttpErrorKind kind = HttpErrorKind::TcpIp;
  std::string message;
  std::uint16_t code = 0;  // Socket: the WinSock error; Protocol: the status code; else 0
  std::string protocol;    // Protocol: "HTTP"

  bool operator==(const HttpError&) const = default;
};

}  // namespace kuc::net
