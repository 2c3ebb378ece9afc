// What a transfer raised, for the tests of a failed transfer: the message of an error of the kind asked
// for, with its code and protocol where that kind has them, or the message "no error" when the transfer
// ended well. An error of another kind goes on up and fails the test.
//
//   EXPECT_EQ(TransferError<ETcpIpError>(client).message, "The server 127.0.0.1 did not answer within 1 second");
//   const RaisedError refused = TransferError<ESocketError>(client);  // refused.code == 10061
#pragma once

#include <string>

namespace kuc::test {

struct RaisedError {
  std::string message = "no error";
  int code = 0;          // the error's number (a WinSock error, an HTTP status); 0 for a kind without one
  std::string protocol;  // "HTTP" for a protocol error
};

template <class Error, class Client>
RaisedError TransferError(Client& client) {
  try {
    client.Transfer();
  } catch (const Error& error) {
    RaisedError raised;
    raised.message = error.Message();
    if constexpr (requires { error.ErrorCode(); }) raised.code = error.ErrorCode();
    if constexpr (requires { error.Protocol(); }) raised.protocol = error.Protocol();
    return raised;
  }
  return {};
}

}  // namespace kuc::test
