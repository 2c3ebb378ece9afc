// The errors of the HTTP client (http_client.h), each carrying the message that the application shows when
// nobody handles it.
//
//   ETcpIpError     "Couldn't resolve hostname www.example.com"; also a server that does not answer in
//                   time, a transfer past its time limit, a header or body beyond the client's bounds, a
//                   connection that broke off before its first byte, a request that would hold a line
//                   break
//   ETooLargeError  "The reply from www.example.com is larger than 64 MB": a header or body beyond BodyLimit
//   ESocketError    "Error creating socket", with the WinSock error code (10061: refused)
//   EProtocolError  the status text of a GET answered with 300 or more ("Not Found"), with the status
//                   code and the protocol "HTTP"
#pragma once

#include <cstdint>
#include <string>

#include "platform/net/exception.h"

namespace kuc::net {

class ETcpIpError : public Exception {
 public:
  using Exception::Exception;
};

class ETooLargeError : public ETcpIpError {
 public:
  using ETcpIpError::ETcpIpError;
};

class ESocketError : public ETcpIpError {
 public:
  explicit ESocketError(std::uint16_t errorCode) : ETcpIpError("Error creating socket"), errorCode_(errorCode) {}

  std::uint16_t ErrorCode() const { return errorCode_; }

 private:
  std::uint16_t errorCode_;
};

class EProtocolError : public ETcpIpError {
 public:
  EProtocolError(const std::string& statusText, std::string protocol, std::uint16_t errorCode)
      : ETcpIpError(statusText), protocol_(std::move(protocol)), errorCode_(errorCode) {}

  std::uint16_t ErrorCode() const { return errorCode_; }
  const std::string& Protocol() const { return protocol_; }

 private:
  std::string protocol_;
  std::uint16_t errorCode_;
};

}  // namespace kuc::net
