#include "platform/net/https_fetch.h"

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/files/case_fold.h"
#include "platform/net/curl_library.h"

namespace kuc::net {
namespace {

using files::StartsWithIgnoringCase;

// OpenSSL's verification results that say more than "not trusted".
constexpr long kCertificateNotYetValid = 9;
constexpr long kCertificateHasExpired = 10;
constexpr long kHostnameMismatch = 62;
constexpr long kIpAddressMismatch = 64;

// The longest sleep of one poll, so request.waiting still gets its turn about ten times a second
// while nothing arrives.
constexpr std::chrono::milliseconds kPollStep{100};

// The port of a proxy that names none.
constexpr std::string_view kProxyPort = "8080";

std::string PortOf(const Proxy& proxy) { return proxy.port.empty() ? std::string(kProxyPort) : proxy.port; }

// What a server or a library wrote, fit to stand in a message: printable ASCII, at most 100 characters.
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text.substr(0, 100)) shown += c >= 0x20 && c < 0x7F ? c : '?';
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return shown;
}

std::string SizeText(std::size_t bytes) {
  // Only whole megabytes are shortened: 67108864 gives "64 MB", 1500000 gives "1500000 bytes".
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

std::string SecondsText(std::chrono::milliseconds limit) {
  // The cast cuts off the fraction: 1500 ms reads "1 second", and 999 ms falls through to "999
  // milliseconds".
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
  if (seconds >= 1) return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
  return std::to_string(limit.count()) + " milliseconds";
}

// The body as it comes, and the last status line (a redirect's, a proxy's, then the final answer's).
struct Transfer {
  std::string body;
  // The most bytes body may hold; the Hop's constructor sets it before any callback can run.
  std::size_t limit = 0;
  // Tells a body refused by TakeBody from other write errors, since libcurl reports both as
  // CURLE_WRITE_ERROR.
  bool tooLarge = false;
  std::string statusLine;
};

// libcurl's write callback: any return other than the number of bytes offered ends the transfer.
std::size_t TakeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // The body never grows past the limit, so the subtraction cannot wrap. With a limit of 10 and 8
  // bytes held, a block of 3 is refused and a block of 2 still fits.
  if (bytes > transfer.limit - transfer.body.size()) {
    transfer.tooLarge = true;
    return 0;  // the library ends the transfer with a write error
  }
  transfer.body.append(data, bytes);
  return bytes;
}

// libcurl calls this once for each header line, the proxy's reply to CONNECT included; the data
// has no terminating zero, hence the explicit length. A later status line replaces the earlier
// one.
std::size_t TakeHeader(char* data, std::size_t size, std::size_t count, void* user) {
  const std::size_t bytes = size * count;
  const std::string_view line(data, bytes);
  if (line.starts_with("HTTP/")) static_cast<Transfer*>(user)->statusLine = std::string(line);
  return bytes;
}

// "404 Not Found" of "HTTP/1.1 404 Not Found\r\n"; the code alone when the line has no text.
std::string StatusText(const std::string& statusLine, long code) {
  const std::size_t space = statusLine.find(' ');
  if (space == std::string::npos) return std::to_string(code);
  // "HTTP/2 404 \r\n" yields "404 ", which Shown trims to "404". Without a line end the count is
  // huge, and substr stops at the end of the string.
  std::string text = Shown(statusLine.substr(space + 1, statusLine.find_first_of("\r\n") - space - 1));
  return text.empty() ? std::to_string(code) : text;
}

// Carries the function table because the cleanup function can be reached only through it;
// unique_ptr does not call the deleter for a null handle.
struct EasyDeleter {
  const CurlFunctions* curl;
  void operator()(CURL* easy) const { curl->easyCleanup(easy); }
};
struct MultiDeleter {
  const CurlFunctions* curl;
  void operator()(CURLM* multi) const { curl->multiCleanup(multi); }
};

FetchProblem Problem(FetchFailure kind, std::string reason) { return {kind, std::move(reason)}; }

// One request of the fetch: the first, or one that a redirect asked for.
class Hop {
 public:
  // The table and the request are kept by reference and must outlive the Hop.
  Hop(const CurlFunctions& curl, const FetchRequest& request, std::string url, std::chrono::milliseconds timeLeft,
      std::size_t bodyLimit)
      : curl_(curl), request_(request), url_(std::move(url)), timeLeft_(timeLeft) {
    transfer_.limit = bodyLimit;
  }

  // The body of a final answer, the address a redirect gives (in redirect), or the problem.
  Result<std::string, FetchProblem> Run(std::optional<std::string>& redirect) {
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_.easyInit(), EasyDeleter{&curl_});
    // Declared after easy and so destroyed before it; the easy handle must therefore be taken out
    // of multi before Run returns.
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_.multiInit(), MultiDeleter{&curl_});
    if (!easy || !multi) return Fail(Problem(FetchFailure::Other, "the transfer could not be started"));
    // Borrowed for the other methods; the pointer is valid only while Run is on the stack.
    easy_ = easy.get();
    if (!SetOptions()) return Fail(Problem(FetchFailure::Other, "the transfer could not be set up"));
    if (curl_.multiAddHandle(multi.get(), easy_) != CURLM_OK) {
      return Fail(Problem(FetchFailure::Other, "the transfer could not be started"));
    }
    const CURLcode result = Perform(multi.get());
    curl_.multiRemoveHandle(multi.get(), easy_);
    // An HTTP error status is not a failure to libcurl here, so a 404 gets past this line and is
    // judged by its status below. Its page counts against the body limit too.
    if (result != CURLE_OK) return Fail(ProblemOf(result));
    long status = 0;
    curl_.easyGetinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 300 && status < 400) {
      char* location = nullptr;
      // With following switched off, libcurl gives the address it would have gone to, already made
      // absolute: "/new/data.bin" comes back with scheme and host.
      curl_.easyGetinfo(easy_, CURLINFO_REDIRECT_URL, &location);
      if (location != nullptr && *location != '\0') {
        // Copied here because the text belongs to the easy handle, which is destroyed on return.
        redirect = location;
        return std::string();
      }
    }
    // A 3xx status gets here only when it names no address, as a 304 does; its message says so.
    if (status >= 300) {
      return Fail(Problem(FetchFailure::HttpStatus, "the server answered " + StatusText(transfer_.statusLine, status) +
                                                        (status < 400 ? " without saying where the file is" : "")));
    }
    return std::move(transfer_.body);
  }

 private:
  template <class Value>
  bool Set(CURLoption option, Value value) {
    // curl_easy_setopt reads its argument as the type the option calls for, so the value must be
    // exactly a long, a pointer or a curl_off_t: 0L, not 0.
    return curl_.easySetopt(easy_, option, value) == CURLE_OK;
  }

  bool SetOptions() {
    const long connectLimit = static_cast<long>(ConnectLimit().count());
    // The chain stops at the first option refused, so a library that lacks one fails the setup
    // instead of running without it. Redirects are not followed here, which lets Fetch check each
    // address first. A time-out of 0 would mean no limit to libcurl; Fetch makes a Hop only with
    // at least 1 ms left. The size option stops a file whose announced length is too large, and
    // TakeBody stops one that announces none. The error buffer and the callback data are not
    // copied, so they are members that outlive the handle.
    bool set =
        Set(CURLOPT_URL, url_.c_str()) && Set(CURLOPT_PROTOCOLS_STR, "https") && Set(CURLOPT_FOLLOWLOCATION, 0L) &&
        Set(CURLOPT_NOSIGNAL, 1L) && Set(CURLOPT_TIMEOUT_MS, static_cast<long>(timeLeft_.count())) &&
        Set(CURLOPT_CONNECTTIMEOUT_MS, connectLimit) &&
        Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer_.limit)) &&
        Set(CURLOPT_WRITEFUNCTION, TakeBody) && Set(CURLOPT_WRITEDATA, &transfer_) &&
        Set(CURLOPT_HEADERFUNCTION, TakeHeader) && Set(CURLOPT_HEADERDATA, &transfer_) &&
        Set(CURLOPT_ERRORBUFFER, error_.data()) && Set(CURLOPT_SSL_VERIFYPEER, 1L) && Set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request_.userAgent.empty()) set = set && Set(CURLOPT_USERAGENT, request_.userAgent.c_str());
    // Only the given authorities, not the system's as well.
    if (!request_.caFile.empty()) {
      set = set && Set(CURLOPT_CAINFO, request_.caFile.c_str()) && Set(CURLOPT_CAPATH, static_cast<char*>(nullptr));
    }
    // An empty proxy is none at all: no proxy from the environment either.
    const Proxy& proxy = request_.proxy;
    proxyText_ = proxy.host.empty() ? std::string() : ProxyAddress(proxy);
    set = set && Set(CURLOPT_PROXY, proxyText_.c_str());
    if (!proxy.host.empty()) {
      // The proxy only passes bytes on after a CONNECT, so the certificate checks above apply to
      // the server itself.
      set = set && Set(CURLOPT_HTTPPROXYTUNNEL, 1L);
      if (!proxy.user.empty()) {
        // Given as options of their own, not inside the proxy address, so that a ':' or '@' in a
        // password needs no escaping.
        set =
            set && Set(CURLOPT_PROXYUSERNAME, proxy.user.c_str()) && Set(CURLOPT_PROXYPASSWORD, proxy.password.c_str());
      }
    }
    return set;
  }

  static std::string ProxyAddress(const Proxy& proxy) {
    const std::string host = proxy.host.find(':') != std::string::npos ? "[" + proxy.host + "]" : proxy.host;
    return "http://" + host + ":" + PortOf(proxy);
  }

  // Runs the transfer to its end on the caller's thread. A failure of the multi interface itself
  // is returned as CURLE_FAILED_INIT, which ProblemOf reports with its general text.
  CURLcode Perform(CURLM* multi) {
    for (;;) {
      int running = 0;
      if (curl_.multiPerform(multi, &running) != CURLM_OK) return CURLE_FAILED_INIT;
      if (running == 0) break;
      if (curl_.multiPoll(multi, nullptr, 0, static_cast<int>(kPollStep.count()), nullptr) != CURLM_OK) {
        return CURLE_FAILED_INIT;
      }
      // Runs between two steps of the transfer, so the time it takes counts against the time
      // limits.
      if (request_.waiting) request_.waiting();
    }
    int left = 0;
    // The transfer's own result comes only through this message queue; multiPerform's return value
    // speaks for the multi handle alone.
    while (const CURLMsg* message = curl_.multiInfoRead(multi, &left)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) return message->data.result;
    }
    return CURLE_FAILED_INIT;
  }

  // A later hop may have less time than the connection limit: with 20 of 120 seconds left, a limit
  // of 30 becomes 20.
  std::chrono::milliseconds ConnectLimit() const { return std::min(timeLeft_, request_.connectLimit); }

  // A time-out before the secure handshake was done is the connection's own limit (30 seconds of a
  // fetch's 120), else the fetch's.
  std::chrono::milliseconds LimitThatRanOut() const {
    // This time stays 0 until the handshake is done. When less time was left than the connection
    // limit, the fetch's own time ran out, and the message names the whole limit (120 seconds),
    // not the rest this hop had.
    curl_off_t handshakeDone = 0;
    const bool known = curl_.easyGetinfo(easy_, CURLINFO_APPCONNECT_TIME_T, &handshakeDone) == CURLE_OK;
    return known && handshakeDone == 0 && request_.connectLimit < timeLeft_ ? request_.connectLimit
                                                                            : request_.timeLimit;
  }

  std::string ProxyShown() const { return Shown(request_.proxy.host + ":" + PortOf(request_.proxy)); }

  FetchProblem ProblemOf(CURLcode result) const {
    const std::string host = Shown(HostOf(url_));
    const bool viaProxy = !request_.proxy.host.empty();
    long code = 0;
    // Asked before the result code, because a refused CONNECT would otherwise read as a broken
    // connection. The code is 0 when the proxy gave no answer, and the last status line is the
    // proxy's, since the server has sent none.
    if (viaProxy && curl_.easyGetinfo(easy_, CURLINFO_HTTP_CONNECTCODE, &code) == CURLE_OK && code >= 300) {
      return Problem(FetchFailure::ProxyRefused, "the proxy " + ProxyShown() + " would not connect to " + host + " (" +
                                                     StatusText(transfer_.statusLine, code) + ")");
    }
    switch (result) {
      case CURLE_UNSUPPORTED_PROTOCOL: return Problem(FetchFailure::NotHttps, "only an https:// address is used");
      case CURLE_URL_MALFORMAT: return Problem(FetchFailure::Other, "the address is not one that can be fetched");
      case CURLE_COULDNT_RESOLVE_PROXY:
        return Problem(FetchFailure::HostNotFound,
                       "the proxy's name \"" + Shown(request_.proxy.host) + "\" could not be found");
      case CURLE_COULDNT_RESOLVE_HOST:
        return Problem(FetchFailure::HostNotFound, "the server's name \"" + host + "\" could not be found");
      case CURLE_COULDNT_CONNECT:
        return Problem(FetchFailure::NoConnection, viaProxy ? "no connection could be made to the proxy " + ProxyShown()
                                                            : "no connection could be made to " + host);
      case CURLE_OPERATION_TIMEDOUT:
        return Problem(FetchFailure::TimedOut, "the file did not come within " + SecondsText(LimitThatRanOut()));
      case CURLE_SSL_CACERT_BADFILE:
        return Problem(FetchFailure::CaFileUnusable,
                       "the certificate authorities of \"" + Shown(request_.caFile) + "\" could not be read");
      case CURLE_PEER_FAILED_VERIFICATION: return CertificateProblem(host);
      case CURLE_SSL_CONNECT_ERROR:
        return Problem(FetchFailure::NoSecureChannel, "no secure connection could be made with " + host);
      case CURLE_FILESIZE_EXCEEDED:
        return Problem(FetchFailure::TooLarge, "the file is larger than " + SizeText(request_.bodyLimit));
      case CURLE_WRITE_ERROR:
        // Set only by TakeBody's refusal; another write error goes on to the general text.
        if (transfer_.tooLarge) {
          return Problem(FetchFailure::TooLarge, "the file is larger than " + SizeText(request_.bodyLimit));
        }
        break;
      case CURLE_GOT_NOTHING:
        return Problem(FetchFailure::CutShort, "the server closed the connection without an answer");
      case CURLE_PARTIAL_FILE:
      case CURLE_RECV_ERROR:
      case CURLE_SEND_ERROR:
      case CURLE_HTTP2:
      case CURLE_HTTP2_STREAM:
        return Problem(FetchFailure::CutShort, "the connection ended before the whole file had come");
      case CURLE_WEIRD_SERVER_REPLY: return Problem(FetchFailure::Other, "the server's answer is not HTTP");
      default: break;
    }
    // The buffer starts out zeroed, so an empty one means libcurl left no detail and its general
    // text for the code is used.
    const std::string detail = error_[0] != '\0' ? Shown(error_.data()) : Shown(curl_.easyStrerror(result));
    return Problem(FetchFailure::Other, "the transfer failed (" + detail + ")");
  }

  FetchProblem CertificateProblem(const std::string& host) const {
    long verified = 0;
    // If the query fails, verified stays 0 and, unless the error text names the host, the answer
    // is the plain "not trusted".
    curl_.easyGetinfo(easy_, CURLINFO_SSL_VERIFYRESULT, &verified);
    // The chain verified and only the name it is for did not match: libcurl checks the name itself after
    // the chain ("SSL: no alternative certificate subject name matches target host name '127.0.0.1'"),
    // or leaves the check to the TLS library, which then says which.
    const bool nameChecked = std::string_view(error_.data()).find("target host name") != std::string_view::npos;
    if (nameChecked || verified == kHostnameMismatch || verified == kIpAddressMismatch) {
      return Problem(FetchFailure::WrongHost, "the server's certificate is not for " + host);
    }
    if (verified == kCertificateHasExpired) {
      return Problem(FetchFailure::NotTrusted, "the server's certificate has expired");
    }
    if (verified == kCertificateNotYetValid) {
      return Problem(FetchFailure::NotTrusted, "the server's certificate is not valid yet");
    }
    return Problem(FetchFailure::NotTrusted, "the server's certificate is not trusted");
  }

  const CurlFunctions& curl_;
  const FetchRequest& request_;
  const std::string url_;
  // What was left of the fetch's time when this hop began.
  const std::chrono::milliseconds timeLeft_;
  CURL* easy_ = nullptr;
  Transfer transfer_;
  std::string proxyText_;
  // libcurl writes here for as long as the easy handle lives.
  std::array<char, CURL_ERROR_SIZE> error_{};
};

// The hops of one fetch, within its one time limit.
Result<std::string, FetchProblem> Fetch(const CurlFunctions& curl, const FetchRequest& request) {
  // A steady clock keeps the limit right when the system's time is changed.
  const auto deadline = std::chrono::steady_clock::now() + request.timeLimit;
  std::string url = request.url;
  for (int redirects = 0;; ++redirects) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The cast cuts a remainder below 1 ms to 0, which ends the fetch here and never reaches
    // libcurl as a time-out of 0.
    if (left <= std::chrono::milliseconds::zero()) {
      return Fail(Problem(FetchFailure::TimedOut, "the file did not come within " + SecondsText(request.timeLimit)));
    }
    std::optional<std::string> redirect;
    Result<std::string, FetchProblem> body = Hop(curl, request, url, left, request.bodyLimit).Run(redirect);
    if (!body || !redirect) return body;
    if (!StartsWithIgnoringCase(*redirect, "https://")) {
      return Fail(
          Problem(FetchFailure::RedirectNotHttps, "the server sent the request on to an address that is not https://"));
    }
    // Compared after the hop has run, so the redirect numbered kMostRedirects is still followed
    // and the next one refused: were it 5, the sixth would end the fetch after six requests.
    if (redirects == kMostRedirects) {
      return Fail(Problem(FetchFailure::TooManyRedirects,
                          "the server sent the request on more than " + std::to_string(kMostRedirects) + " times"));
    }
    url = std::move(*redirect);
  }
}

}  // namespace

namespace {

// "host:port" of an address: what follows "://" up to the path, without the user information.
std::string_view AuthorityOf(const std::string& url) {
  const std::size_t scheme = url.find("://");
  std::string_view rest = std::string_view(url).substr(scheme == std::string::npos ? 0 : scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  return rest;
}

// Where the port begins in an authority (after its ':'), or npos.
std::size_t PortStart(std::string_view authority) {
  // In "[::1]:8443" the search starts at the ']', past the address's own colons, and gives 6. A
  // bracket that is never closed gives npos.
  const std::size_t hostEnd = authority.starts_with('[') ? authority.find(']') : 0;
  if (hostEnd == std::string_view::npos) return std::string_view::npos;
  const std::size_t colon = authority.find(':', hostEnd);
  return colon == std::string_view::npos ? colon : colon + 1;
}

}  // namespace

std::string HostOf(const std::string& url) {
  const std::string_view authority = AuthorityOf(url);
  // "[::1]:8443" gives "::1", without the brackets.
  if (authority.starts_with('[')) return std::string(authority.substr(1, authority.find(']') - 1));
  return std::string(authority.substr(0, authority.find(':')));
}

std::string PortOf(const std::string& url) {
  const std::string_view authority = AuthorityOf(url);
  const std::size_t port = PortStart(authority);
  // "example.com" and "example.com:" both give the https port.
  if (port == std::string_view::npos || port == authority.size()) return "443";
  return std::string(authority.substr(port));
}

Result<std::string, FetchProblem> FetchOverHttps(const FetchRequest& request) {
  // Comes before the library is opened, so a wrong address is reported as such even where libcurl
  // is absent.
  if (!StartsWithIgnoringCase(request.url, "https://")) {
    const std::string shown = Shown(request.url);
    return Fail(
        Problem(FetchFailure::NotHttps, StartsWithIgnoringCase(request.url, "http://")
                                            ? "\"" + shown + "\" is a plain http:// address, and only https:// is used"
                                            : "\"" + shown + "\" is not an https:// address"));
  }
  const CurlFunctions* curl = Curl();
  if (curl == nullptr) {
    return Fail(Problem(FetchFailure::NoLibrary,
                        std::string("the library ") + CurlLibraryName() + " (Debian's libcurl4) could not be opened"));
  }
  return Fetch(*curl, request);
}

}  // namespace kuc::net
