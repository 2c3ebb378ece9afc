// How a transfer failed, for the tests of a failed transfer: the message of an error of the kind asked
// for, with its code and protocol, or the message "no error" when the transfer ended well. An error of
// another kind fails the test. As on Windows, where their classes derive from ETcpIpError, a TooLarge,
// Socket or Protocol error is a TcpIp error too; a Convert error is not.
//
//   EXPECT_EQ(TransferError<HttpErrorKind::TcpIp>(client).message, "The server 127.0.0.1 did not answer within 1
//   second"); const RaisedError refused = TransferError<HttpErrorKind::Socket>(client);  // refused.code == 10061
//   EXPECT_TRUE(Transferred(client));  // a transfer that must end well, else its failure's message
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/net/http_error.h"

namespace kuc::test {

struct RaisedError {
  std::string message = "no error";
  int code = 0;          // the error's number (a WinSock error, an HTTP status); 0 for a kind without one
  std::string protocol;  // "HTTP" for a protocol error
};

constexpr bool IsOfKind(net::HttpErrorKind kind, net::HttpErrorKind asked) {
  return kind == asked || (asked == net::HttpErrorKind::TcpIp && kind != net::HttpErrorKind::Convert);
}

template <net::HttpErrorKind asked, class Client>
RaisedError TransferError(Client& client) {
  const auto transfer = client.Transfer();
  if (transfer) return {};
  const net::HttpError& error = transfer.error();
  EXPECT_TRUE(IsOfKind(error.kind, asked)) << "an error of another kind: " << error.message;
  return {error.message, error.code, error.protocol};
}

template <class Client>
::testing::AssertionResult Transferred(Client& client) {
  const auto transfer = client.Transfer();
  if (transfer) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the transfer failed: " << transfer.error().message;
}

}  // namespace kuc::test
