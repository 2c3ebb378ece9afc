// ParseUrl: splits a URL or a proxy text into its parts, without checking any of them.
//
//   "http://www.example.com:8000/files/data.bin"    scheme "http", host "www.example.com", port "8000",
//                                                   path "/files/data.bin"
//   "ann:secret@proxy.example.com:3128"             user "ann", password "secret", host
//                                                   "proxy.example.com", port "3128", no path
//   "ann@proxy.example.com"                         user "ann", host "proxy.example.com", no port
//   "mailto:ann@example.com"                        scheme "mailto", user "ann", host "example.com"
//
// The path starts at the first "/" after the scheme; of the text before it (the authority), the last ":"
// and the last "@" decide: a ":" after the last "@" starts the port, the text before the last "@" is the
// user information, split at its first ":" into user and password.
#pragma once

#include <string>
#include <string_view>

namespace kuc::net {

struct UrlParts {
  std::string scheme;
  std::string user;
  std::string password;
  std::string host;
  std::string port;
  std::string path;

  bool operator==(const UrlParts&) const = default;
};

UrlParts ParseUrl(std::string_view text);

}  // namespace kuc::net
