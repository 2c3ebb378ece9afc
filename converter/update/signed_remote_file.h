// The update's check that a downloaded remote data file is the maker's: with the maker's public key
// in the program folder (update.pub), each site's file counts only when the signature served beside
// it, at the same URL with ".sig" appended, verifies over the whole file (update_signature.h).
//
//   GET http://www.kavrin.example/system/kuc1a.bin       the remote file, as without a key
//   GET http://www.kavrin.example/system/kuc1a.bin.sig   64 bytes, through the same client and proxy
//
// A signature that is missing (the GET answered with 300 or more, or a page that is not 64 bytes), cut
// short or not the key's is the site's failure, as a wrong magic is: the file is not taken and the next
// site is tried. Errors of the transfer itself (a host that does not resolve, a refused connection, a
// server that does not answer in time) end the update as they do for the remote file.
//
// Without update.pub nothing is fetched beside the file. An update.pub that is there but cannot be read
// or is not a key (a folder, 31 bytes, a link that leads nowhere, a pipe) makes every site fail: a key
// that was put there is never silently ignored.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "converter/update/update_signature.h"
#include "platform/base/result.h"
#include "platform/net/http_client.h"

namespace kuc::update {

// The signature's reply, header and body each, is bounded far below the client's own bounds: a site
// cannot make the update hold more than this for a 64-byte file.
inline constexpr std::size_t kSignatureReplyLimit = 16 * 1024;

class SignatureCheck {
 public:
  // The key file at a Windows-form path; an empty path or no file there means no check.
  static SignatureCheck Load(const std::string& publicKeyPath);

  // Whether files must carry a signature.
  bool Required() const { return state_ != State::NotRequired; }

  // With the client's Body holding the file fetched from its URL: fetches the URL with ".sig" appended
  // through the same client, and gives the file's bytes when the signature verifies, else nothing. The
  // client's URL and bounds are as they were on return. The transfer's failure, except one that means
  // that there is no usable signature.
  Result<std::optional<std::vector<std::byte>>, net::HttpError> FetchVerified(net::THTTP& client) const;

 private:
  enum class State { NotRequired, Usable, Unusable };

  SignatureCheck(State state, PublicKey key) : state_(state), key_(key) {}

  // The signature from URL + ".sig", or nothing when the site has none that could be one.
  static Result<std::optional<Signature>, net::HttpError> FetchSignature(net::THTTP& client);

  State state_;
  PublicKey key_;
};

}  // namespace kuc::update
