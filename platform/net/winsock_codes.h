// Windows Sockets error codes, which the HTTP client's Socket errors carry (http_error.h), for the
// system's errno values of a failed connection: ECONNREFUSED gives 10061 (WSAECONNREFUSED).
#pragma once

#include <cstdint>

namespace kuc::net {

inline constexpr std::uint16_t kWsaEConnReset = 10054;
inline constexpr std::uint16_t kWsaENotConn = 10057;
inline constexpr std::uint16_t kWsaEConnRefused = 10061;
inline constexpr std::uint16_t kWsaETimedOut = 10060;

// The WinSock code of an errno value; WSABASEERR (10000) plus the BSD number where WinSock has no own name
// for the fault.
std::uint16_t WinSockErrorCode(int error);

}  // namespace kuc::net
