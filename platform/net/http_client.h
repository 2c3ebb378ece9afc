// The HTTP/1.0 client, with which a program fetches one file over the web (the data-file update does).
//
// TTcpIp holds one TCP connection to Host and Port and sends and receives over it; THTTP, built on it,
// fetches one URL with a HEAD request and then a GET request, each on a connection of its own, directly
// or through a proxy, and leaves the body of the GET's response in Body. Everything blocks the caller
// until it is done. The client speaks exactly this, and nothing more (the agent is the product's,
// platform/base/product.h):
//
//   HEAD /files/data.bin HTTP/1.0              (through a proxy: HEAD http://host/files/data.bin HTTP/1.0)
//   User-Agent: Example Writer
//   <empty line>
//
// A response line "HTTP/1.0 404 Not Found" sets StatusCode 404 and StatusText "Not Found"; a status line
// of any other version is not recognised. Header names are compared in lower case and one space after
// the colon is skipped, so "Content-Length:1234" gives 234. A "location" line in the HEAD's response
// moves the GET to that URL, once. The GET's body is everything the server sends until it closes.
//
// An operation that can fail returns its failure as an HttpError (http_error.h), the kind and the words
// of the error the client raised on Windows; nothing is raised out of the client. Besides what HTTP/1.0
// itself asks, the client has these bounds, all settings of the object:
//   - connecting, and each wait for data, end after ConnectTimeLimit and ReceiveTimeLimit (30 seconds)
//     with "The server www.example.com did not answer within 30 seconds";
//   - a whole Transfer, both requests with their connects and waits, ends after TransferTimeLimit (120
//     seconds) with "The transfer from www.example.com did not end within 120 seconds", so that a server
//     that trickles a byte now and then cannot hold the program for ever;
//   - an overall time limit, when one is set, is shared by every Transfer of the object: the time they
//     spend together ends at it ("The download did not end within 120 seconds"), one limit for a caller
//     that tries several sites in turn;
//   - a header longer than HeaderLimit (64 KB) ends the transfer with "The reply from www.example.com has
//     a header longer than 64 KB"; a header or a body larger than BodyLimit (64 MB) with "The reply from
//     www.example.com is larger than 64 MB".
// The header is read through a buffer of 4096 bytes, not a receive per byte; the bytes of the body that
// arrive with the header stay in the buffer and begin the body. A connection that ends ends the reply
// (HTTP/1.0 has no other end of a body), whether the peer closes it or, once it has begun to answer,
// breaks it off (a reset): a receive that fails sets Closed as one that finds the end does, so a body cut
// off half-way is what came of it (a caller that knows the file's size refuses it);
// BrokenOff tells the two apart. A connection that breaks off before any byte of its reply fails with "The
// connection to www.example.com broke off (WinSock error 10054)".
// Bytes of the server's that reach a message (a status text, a host from a location line) are shown with
// their control characters escaped ("127.0.0.1\0.evil").
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/result.h"
#include "platform/net/connection.h"
#include "platform/net/http_error.h"
#include "platform/net/memory_stream.h"
#include "platform/net/parse_url.h"
#include "platform/net/system_network.h"

namespace kuc::net {

inline constexpr TimeLimit kDefaultTimeLimit = std::chrono::seconds(30);
inline constexpr TimeLimit kDefaultTransferTimeLimit = std::chrono::seconds(120);
inline constexpr std::size_t kDefaultBodyLimit = 64 * 1024 * 1024;
inline constexpr std::size_t kDefaultHeaderLimit = 64 * 1024;

// SocketState's four answers.
enum class ConnectionState {
  NoSocket,      // SocketHandle is none
  Connected,     // the peer's address can be obtained
  NotConnected,  // that query fails with WSAENOTCONN
  Error,         // it fails otherwise
};

class TTcpIp {
 public:
  explicit TTcpIp(Network& network = SystemNetwork()) : network_(network) {}
  virtual ~TTcpIp() = default;  // releases Body and closes a socket still open
  TTcpIp(const TTcpIp&) = delete;
  TTcpIp& operator=(const TTcpIp&) = delete;

  // The virtual operations, in slot order.
  // Opens the connection, empties Body, appends everything the peer sends until the connection ends and
  // sets Body's position to 0.
  virtual Result<bool, HttpError> Transfer();
  // Resolves Host (else fails with "Couldn't resolve hostname " + Host), closes any socket still open and
  // connects to Port (else a Socket error); clears Closed.
  virtual Result<bool, HttpError> OpenConnection();
  virtual void CloseConnection();
  // True when Closed is set or SocketState is anything but connected.
  virtual bool IsClosed() const;

  ConnectionState SocketState() const;

  // One receive of at most buffer.size() bytes; returns how many came. Bytes that ReadLine received
  // beyond its line come first, without a receive. When none came because the connection has ended (or
  // broke off after its first byte), sets Closed. A wait longer than ReceiveTimeLimit, or past the
  // transfer's time limit, and a connection that broke off before its first byte are TcpIp errors.
  Result<std::size_t, HttpError> ReceiveData(std::span<std::byte> buffer);

  // One line. Carriage return plus line feed ends it and is not part of it; a carriage return or line
  // feed alone is dropped: "ab\rc\nd\r\n" gives "abcd". When the connection ends first, the line is what
  // came until then. What arrives after the line is kept for the next ReadLine or ReceiveData.
  Result<std::string, HttpError> ReadLine();

  // One send; its outcome is not examined.
  void SendData(std::span<const std::byte> buffer);
  void SendText(std::string_view text);

  // The IPv4 address of a name: a dotted-decimal address as it stands, else the system's lookup, first
  // address. An empty name, or a lookup that fails or gives no address, gives nothing.
  std::optional<Ipv4Address> ResolveHost(const std::string& name);

  // The connected socket, or none (nullptr).
  const Connection* SocketHandle() const { return socket_.get(); }
  const std::string& Host() const { return host_; }
  void SetHost(std::string host) { host_ = std::move(host); }
  std::uint16_t Port() const { return port_; }
  void SetPort(std::uint16_t port) { port_ = port; }
  // The address resolved for Host at the last connection.
  Ipv4Address Address() const { return address_; }
  // Set when a receive found that the connection has ended; cleared by each new connection.
  bool Closed() const { return closed_; }
  // The WinSock error (10054 for a reset) of the receive that ended the last connection by breaking it
  // off after its first byte, else 0: a reply that ended so is cut short, where a close ends it whole.
  std::uint16_t BrokenOff() const { return brokenOff_; }
  MemoryStream& Body() { return body_; }
  const MemoryStream& Body() const { return body_; }

  // The bounds; a time limit of zero waits without end. The transfer's time limit counts from the start
  // of Transfer to its end.
  TimeLimit ConnectTimeLimit() const { return connectTimeLimit_; }
  void SetConnectTimeLimit(TimeLimit limit) { connectTimeLimit_ = limit; }
  TimeLimit ReceiveTimeLimit() const { return receiveTimeLimit_; }
  void SetReceiveTimeLimit(TimeLimit limit) { receiveTimeLimit_ = limit; }
  TimeLimit TransferTimeLimit() const { return transferTimeLimit_; }
  void SetTransferTimeLimit(TimeLimit limit) { transferTimeLimit_ = limit; }
  std::size_t BodyLimit() const { return bodyLimit_; }
  void SetBodyLimit(std::size_t limit) { bodyLimit_ = limit; }
  std::size_t HeaderLimit() const { return headerLimit_; }
  void SetHeaderLimit(std::size_t limit) { headerLimit_ = limit; }

  // A limit, beside each Transfer's own, on the time that all Transfers of this object spend together
  // from now on (zero: none): a caller that tries several sites gives them one time limit so, and the
  // time it spends between two Transfers (a message box open) does not count. A wait that it cuts short, or a Transfer
  // begun when it is spent, fails with "The download did not end within 120 seconds" (the limit it was set with).
  void SetOverallTimeLimit(TimeLimit limit);

 protected:
  // The transfer's time limit runs while one of these lives (the Transfer of TTcpIp and of THTTP).
  class TransferClock {
   public:
    explicit TransferClock(TTcpIp& client);
    ~TransferClock();
    TransferClock(const TransferClock&) = delete;
    TransferClock& operator=(const TransferClock&) = delete;

   private:
    TTcpIp& client_;
    std::chrono::steady_clock::time_point start_;
  };

  // The operations above, for the client's own use inside a Transfer: each raises its failure as an
  // HttpFailure (http_failure.h), which the Transfer gives back as its result.
  void OpenConnectionOrRaise();
  std::size_t ReceiveDataOrRaise(std::span<std::byte> buffer);
  std::string ReadLineOrRaise();

  // Empties Body, then appends what arrives while IsClosed is false, in blocks of 4096 bytes or larger
  // reads; sets Body's position to 0. A body beyond BodyLimit empties Body and raises a TooLarge error. The
  // expected size only saves Body's memory from moving: the body still ends only where the peer closes.
  void ReceiveBody(std::size_t expectedSize = 0);

  [[noreturn]] void RaiseTooLarge() const;

 private:
  using Clock = std::chrono::steady_clock;

  void TransferOrRaise();

  // The limit of one wait: `each`, or what is left of the transfer's time when that is less (then
  // deadlineFirst is set). Raises when the transfer's time is up.
  TimeLimit WaitLimit(TimeLimit each, bool& deadlineFirst) const;
  // One receive into the buffer behind ReadLine; the count that came.
  std::size_t Fill();
  std::size_t ReceiveFromSocket(std::span<std::byte> out);
  // Whether the reply has ended: IsClosed, and when the socket has lost its peer without a receive having
  // found the end, one more receive finds the peer's close or reset.
  bool ReplyEnded();
  std::size_t Buffered() const { return bufferEnd_ - bufferStart_; }
  [[noreturn]] void RaiseNotInTime(TimeLimit limit) const;
  [[noreturn]] void RaiseOverTime() const;
  [[noreturn]] void RaiseBrokenOff(std::uint16_t error) const;

  Network& network_;
  std::unique_ptr<Connection> socket_;
  std::string host_;
  std::uint16_t port_ = 0;
  Ipv4Address address_;
  bool closed_ = false;
  bool answered_ = false;        // a byte has come on this connection
  std::uint16_t brokenOff_ = 0;  // the error that ended this connection after its first byte
  MemoryStream body_;
  TimeLimit connectTimeLimit_ = kDefaultTimeLimit;
  TimeLimit receiveTimeLimit_ = kDefaultTimeLimit;
  TimeLimit transferTimeLimit_ = kDefaultTransferTimeLimit;
  std::size_t bodyLimit_ = kDefaultBodyLimit;
  std::size_t headerLimit_ = kDefaultHeaderLimit;
  std::size_t lineBytes_ = 0;                  // bytes ReadLine has taken on this connection
  std::optional<Clock::time_point> deadline_;  // while a Transfer runs
  TimeLimit overallLimit_{0};
  Clock::duration overallSpent_{0};              // by the Transfers since the limit was set
  std::optional<Clock::time_point> overallEnd_;  // while a Transfer runs under the overall limit
  // The earlier of deadline_ and the overall end, if either is set.
  std::optional<Clock::time_point> NearestEnd() const;
  std::array<std::byte, 4096> buffer_{};  // received, not yet taken: buffer_[bufferStart_, bufferEnd_)
  std::size_t bufferStart_ = 0;
  std::size_t bufferEnd_ = 0;
};

class THTTP : public TTcpIp {
 public:
  using TTcpIp::TTcpIp;

  // Fetches URL: HEAD, then GET, each on its own connection, to the URL's host and port (80 when it names
  // none) or, with a Proxy, to the proxy's host and port (8080 when it names none) asking for the whole
  // URL. On return Body holds the GET's response body, positioned at 0. Fails with the TcpIp errors and
  // their kinds, and with a Convert error for a port, status code or content length that is not a number.
  Result<bool, HttpError> Transfer() override;

  const std::string& URL() const { return url_; }
  void SetURL(std::string url) { url_ = std::move(url); }
  // Empty for a direct connection, else "[username:password@]proxy_address:port_number". A user name and
  // password are split off and never sent.
  const std::string& Proxy() const { return proxy_; }
  void SetProxy(std::string proxy) { proxy_ = std::move(proxy); }
  // Sent as "From: " + Sender when not empty.
  const std::string& Sender() const { return sender_; }
  void SetSender(std::string sender) { sender_ = std::move(sender); }
  // Sent as "Referer: " + Reference when not empty.
  const std::string& Reference() const { return reference_; }
  void SetReference(std::string reference) { reference_ = std::move(reference); }
  // Sends "Pragma: no-cache" when true.
  bool NoCache() const { return noCache_; }
  void SetNoCache(bool noCache) { noCache_ = noCache; }

  // What follows the method in the request line.
  const std::string& RequestPath() const { return requestPath_; }
  // The code and text of the last recognised status line; kept from one request to the next.
  int StatusCode() const { return statusCode_; }
  const std::string& StatusText() const { return statusText_; }
  // Puts back a status kept from before: a request made on the side (a signature's) leaves the client's
  // status as the caller's next request expects to find it.
  void RestoreStatus(int code, std::string text) {
    statusCode_ = code;
    statusText_ = std::move(text);
  }
  // The values of the last "content-length" and "content-type" header lines.
  int ContentLength() const { return contentLength_; }
  const std::string& ContentType() const { return contentType_; }

 protected:
  // The HEAD request and its header: a recognised status of 400 or more ends the reading (no error); the
  // first "location" line of a Transfer moves the GET there.
  void RequestHead();
  // The GET request and its whole header; a status of 300 or more raises a Protocol error, else the body
  // follows into Body.
  void RequestGet();

 private:
  enum class Method { Head, Get };

  void TransferOrRaise();

  void SendRequest(Method method);
  void ReadHeader(Method method);
  // Reads a status line; says whether the HEAD's reading ends there.
  bool TakeStatusLine(const std::string& line, Method method);
  void TakeHeaderLine(const std::string& name, const std::string& value, Method method);
  void FollowLocation(const std::string& location);

  std::string url_;
  std::string proxy_;
  std::string sender_;
  std::string reference_;
  bool noCache_ = false;
  std::string requestPath_;
  int statusCode_ = 0;
  std::string statusText_;
  int contentLength_ = 0;
  std::string contentType_;
  bool redirected_ = false;  // the one redirect of this Transfer has been followed
};

}  // namespace kuc::net
