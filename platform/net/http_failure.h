// Inside the HTTP client only (http.cpp, tcp_ip.cpp): a failure found deep in a header's line or a body's
// receive is raised as an HttpFailure, and the operation the caller made gives it back as the HttpError it
// carries (http_client.h). Nothing raised leaves the client.
//
//   Result<std::string, HttpError> TTcpIp::ReadLine() { return Caught([this] { return ReadLineOrRaise(); }); }
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/base/result.h"
#include "platform/net/http_error.h"

namespace kuc::net {

class HttpFailure : public std::exception {
 public:
  explicit HttpFailure(HttpError error) : error_(std::move(error)) {}

  const HttpError& Error() const { return error_; }
  const char* what() const noexcept override { return error_.message.c_str(); }

 private:
  HttpError error_;
};

[[noreturn]] inline void RaiseHttpError(HttpErrorKind kind, std::string message, std::uint16_t code = 0,
                                        std::string protocol = {}) {
  throw HttpFailure(HttpError{kind, std::move(message), code, std::move(protocol)});
}

// A conversion's number, or its message raised as a Convert error.
template <class T>
T ValueOrRaise(Result<T, std::string> converted) {
  if (!converted) RaiseHttpError(HttpErrorKind::Convert, converted.error());
  return std::move(converted).value();
}

// What the operation gives (true for one that gives nothing), or the failure it raised.
template <class Operation>
auto Caught(Operation&& operation) {
  using Value = decltype(operation());
  if constexpr (std::is_void_v<Value>) {
    try {
      operation();
      return Result<bool, HttpError>(true);
    } catch (const HttpFailure& failure) {
      return Result<bool, HttpError>(Fail(failure.Error()));
    }
  } else {
    try {
      return Result<Value, HttpError>(operation());
    } catch (const HttpFailure& failure) {
      return Result<Value, HttpError>(Fail(failure.Error()));
    }
  }
}

}  // namespace kuc::net
