// The system's network: POSIX sockets in place of Windows Sockets 1.1. Connections are blocking IPv4 TCP
// streams; only the connect and each receive are bounded by their time limits.
//
// Windows Sockets has to be started when the program starts and cleaned up when it ends; POSIX sockets
// need neither. A send to a connection that the peer has closed fails with an error, as it does under
// WinSock, instead of raising SIGPIPE.
#pragma once

#include "platform/net/connection.h"

namespace kuc::net {

// The one system network of the process.
Network& SystemNetwork();

}  // namespace kuc::net
