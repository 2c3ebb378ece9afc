#include "platform/net/winsock_codes.h"

#include <cerrno>

namespace kuc::net {

std::uint16_t WinSockErrorCode(int error) {
  switch (error) {
    case EINTR: return 10004;          // WSAEINTR
    case EBADF: return 10009;          // WSAEBADF
    case EACCES: return 10013;         // WSAEACCES
    case EFAULT: return 10014;         // WSAEFAULT
    case EINVAL: return 10022;         // WSAEINVAL
    case EMFILE: return 10024;         // WSAEMFILE
    case EWOULDBLOCK: return 10035;    // WSAEWOULDBLOCK
    case EINPROGRESS: return 10036;    // WSAEINPROGRESS
    case EALREADY: return 10037;       // WSAEALREADY
    case ENOTSOCK: return 10038;       // WSAENOTSOCK
    case EAFNOSUPPORT: return 10047;   // WSAEAFNOSUPPORT
    case EADDRINUSE: return 10048;     // WSAEADDRINUSE
    case EADDRNOTAVAIL: return 10049;  // WSAEADDRNOTAVAIL
    case ENETDOWN: return 10050;       // WSAENETDOWN
    case ENETUNREACH: return 10051;    // WSAENETUNREACH
    case ENETRESET: return 10052;      // WSAENETRESET
    case ECONNABORTED: return 10053;   // WSAECONNABORTED
    case ECONNRESET: return 10054;     // WSAECONNRESET
    case ENOBUFS: return 10055;        // WSAENOBUFS
    case EISCONN: return 10056;        // WSAEISCONN
    case ENOTCONN: return kWsaENotConn;
    case ETIMEDOUT: return kWsaETimedOut;
    case ECONNREFUSED: return kWsaEConnRefused;
    case EHOSTDOWN: return 10064;     // WSAEHOSTDOWN
    case EHOSTUNREACH: return 10065;  // WSAEHOSTUNREACH
    default: return 10000;            // WSABASEERR: a fault WinSock has no code for
  }
}

}  // namespace kuc::net
