/*
 * Cuts the text from the outside in: first the scheme, then the path, then the authority into user
 * information, host and port. Parts that are absent stay empty.
 */
#include "platform/net/parse_url.h"

#include "platform/files/case_fold.h"

namespace kuc::net {
namespace {

constexpr auto npos = std::string_view::npos;

void SplitUserInformation(std::string_view information, UrlParts& parts) {
  const std::size_t colon = information.find(':');
  if (colon == npos) {
    parts.user = information;
  } else {
    parts.user = information.substr(0, colon);
    parts.password = information.substr(colon + 1);
  }
}

}  // namespace

UrlParts ParseUrl(std::string_view text) {
  UrlParts parts;
  std::string_view rest = text;
  if (const std::size_t separator = text.find("://"); separator != npos) {
    parts.scheme = text.substr(0, separator);
    rest = text.substr(separator + 3);
  } else if (files::StartsWithIgnoringCase(text, "mailto:")) {
    parts.scheme = "mailto";
    rest = text.substr(text.find(':') + 1);
  }

  const std::size_t slash = rest.find('/');
  // Without a slash this is substr(0, npos), the whole rest.
  const std::string_view authority = rest.substr(0, slash);
  if (slash != npos) parts.path = rest.substr(slash);

  const std::size_t colon = authority.rfind(':');
  const std::size_t at = authority.rfind('@');
  if (colon == npos && at == npos) {
    parts.host = authority;
    return parts;
  }
  // In "ann:secret@proxy" the last ":" comes before the "@", so it belongs to the password and the
  // other branch takes the host.
  if (colon != npos && (at == npos || at < colon)) {
    const std::size_t hostStart = at == npos ? 0 : at + 1;
    parts.port = authority.substr(colon + 1);
    parts.host = authority.substr(hostStart, colon - hostStart);
    if (at == npos) return parts;
  } else {
    parts.host = authority.substr(at + 1);
  }
  // An "@" is certain here, since both cases without one have returned.
  SplitUserInformation(authority.substr(0, at), parts);
  return parts;
}

}  // namespace kuc::net
