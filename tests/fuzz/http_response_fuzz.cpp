// Fuzz target: the HTTP client's reading of responses (status lines, header lines, the redirect, the body)
// over a network in memory, and ParseUrl and ReadLine on any bytes.
//
// The input: one byte of choices, then the HEAD's reply, "#GET", and the GET's reply (without "#GET"
// both requests get the same reply). Choices: bit 0 through a proxy, bit 1 with Sender, Reference and
// NoCache, bits 2-4 the bytes per receive (0 for all), bit 5 the GET's server falls silent at the end,
// bit 6 it resets the connection at the end (the transfer then succeeds only with a reply that had begun,
// cut short there, and says so). No message of an error ever holds a control character of the server's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/http_client.h"
#include "platform/net/memory_network.h"

namespace {

using namespace kuc;
using net::MemoryNetwork;

constexpr std::size_t kBound = 64 * 1024;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsPartOf(std::string_view part, std::string_view whole) {
  return part.empty() || whole.find(part) != std::string_view::npos;
}

void CheckParseUrl(std::string_view text) {
  const net::UrlParts parts = net::ParseUrl(text);
  Check(IsPartOf(parts.host, text) && IsPartOf(parts.port, text) && IsPartOf(parts.path, text));
  Check(IsPartOf(parts.user, text) && IsPartOf(parts.password, text));
  Check(parts.path.empty() || parts.path[0] == '/');
  Check(parts.port.find('@') == std::string::npos && parts.host.find('/') == std::string::npos);
}

// Lines never hold a carriage return or line feed, and never more bytes than arrived.
void CheckReadLine(std::string_view reply, std::size_t piece) {
  MemoryNetwork network;
  network.peers = {MemoryNetwork::Peer::Replying(std::string(reply), piece)};
  net::TTcpIp tcp(network);
  tcp.SetHost("127.0.0.1");
  Check(tcp.OpenConnection().has_value());
  std::size_t total = 0;
  for (std::size_t i = 0; i <= reply.size() && !tcp.IsClosed(); ++i) {
    const kuc::Result<std::string, net::HttpError> line = tcp.ReadLine();
    Check(line.has_value());  // the reply is far below the header's bound, and it never waits
    Check(line->find_first_of("\r\n") == std::string::npos);
    total += line->size();
  }
  Check(tcp.IsClosed() && total <= reply.size());
}

void CheckTransfer(std::uint8_t choices, std::string_view head, std::string_view get) {
  const std::size_t piece = (choices >> 2) & 7;
  MemoryNetwork network;
  network.hosts = {{"www.example.com", {{127, 0, 0, 1}}}, {"proxy.example.com", {{127, 0, 0, 2}}}};
  network.peers = {MemoryNetwork::Peer::Replying(std::string(head), piece),
                   (choices & 64)   ? MemoryNetwork::Peer::ResetAfter(std::string(get), piece)
                   : (choices & 32) ? MemoryNetwork::Peer::SilentAfter(std::string(get))
                                    : MemoryNetwork::Peer::Replying(std::string(get), piece)};
  net::THTTP http(network);
  http.SetBodyLimit(kBound);
  http.SetURL("http://www.example.com/system/kuc1a.bin");
  if (choices & 1) http.SetProxy("ann:secret@proxy.example.com:3128");
  if (choices & 2) {
    http.SetSender("ann@example.com");
    http.SetReference("http://www.example.com/");
    http.SetNoCache(true);
  }
  const kuc::Result<bool, net::HttpError> transfer = http.Transfer();
  const bool done = transfer.has_value();
  if (!done) {
    for (const char c : transfer.error().message) Check(static_cast<unsigned char>(c) >= 32 && c != 127);
  }
  if (choices & 64) {
    Check(!done || (!get.empty() && http.BrokenOff() == 10054));
  } else {
    Check(http.BrokenOff() == 0);
  }
  Check(http.Body().Size() <= kBound);
  if (done) Check(http.Body().Position() == 0 && network.connections.size() == 2);
  for (const MemoryNetwork::ConnectionRecord& connection : network.connections) {
    for (const std::string& send : connection.sends) {
      // One line per send, never one that a reply could have split into two.
      Check(send.size() >= 2 && send.find("\r\n") == send.size() - 2);
    }
  }
  // The HEAD is sent before anything arrives: always the same, and never with the proxy's password (the
  // GET may ask for whatever a location line names).
  if (!network.connections.empty() && !network.connections[0].sends.empty()) {
    Check(network.connections[0].sends[0] == ((choices & 1)
                                                  ? "HEAD http://www.example.com/system/kuc1a.bin HTTP/1.0\r\n"
                                                  : "HEAD /system/kuc1a.bin HTTP/1.0\r\n"));
    Check(network.SentOn(0).find("secret") == std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckParseUrl(input);
  if (size == 0) return 0;
  const std::string_view replies = input.substr(1);
  const std::size_t split = replies.find("#GET");
  const std::string_view head = replies.substr(0, split);
  const std::string_view get = split == std::string_view::npos ? replies : replies.substr(split + 4);
  CheckReadLine(replies, (data[0] >> 2) & 7);
  CheckTransfer(data[0], head, get);
  return 0;
}
