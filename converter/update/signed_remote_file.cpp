#include "converter/update/signed_remote_file.h"

#include "platform/files/file_system.h"
#include "platform/files/read_only_file.h"

namespace kuc::update {
namespace {

// Puts the client's URL, body bound and status back as they were, on every path out of the signature's
// fetch: a "404" for a signature must not stand as the status that the next site's reply is read against.
class RestoredClient {
 public:
  explicit RestoredClient(net::THTTP& client)
      : client_(client),
        url_(client.URL()),
        bodyLimit_(client.BodyLimit()),
        statusCode_(client.StatusCode()),
        statusText_(client.StatusText()) {}
  ~RestoredClient() {
    client_.SetURL(url_);
    client_.SetBodyLimit(bodyLimit_);
    client_.RestoreStatus(statusCode_, statusText_);
  }
  RestoredClient(const RestoredClient&) = delete;
  RestoredClient& operator=(const RestoredClient&) = delete;

 private:
  net::THTTP& client_;
  std::string url_;
  std::size_t bodyLimit_;
  int statusCode_;
  std::string statusText_;
};

// The key file's bytes, read up to one more than a key so that a longer file is told apart.
std::optional<PublicKey> ReadKeyFile(const std::string& path) {
  const Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(path);
  if (!file) return std::nullopt;
  std::array<std::byte, kPublicKeySize + 1> bytes{};
  const std::size_t count = file->ReadAt(0, bytes);
  const Result<PublicKey, std::string> key = ReadPublicKey(std::span(bytes).first(count));
  if (!key) return std::nullopt;
  return *key;
}

}  // namespace

SignatureCheck SignatureCheck::Load(const std::string& publicKeyPath) {
  // Anything of that name (a file, a folder, a device, a link that leads nowhere) means that a key was put
  // there; only the name's absence means that the update is not signed.
  if (publicKeyPath.empty() || !files::NameExists(publicKeyPath)) {
    return {State::NotRequired, {}};
  }
  if (const std::optional<PublicKey> key = ReadKeyFile(publicKeyPath)) return {State::Usable, *key};
  return {State::Unusable, {}};
}

Result<std::optional<std::vector<std::byte>>, net::HttpError> SignatureCheck::FetchVerified(net::THTTP& client) const {
  using Verified = std::optional<std::vector<std::byte>>;
  if (state_ != State::Usable) return Verified();
  const std::span<const std::byte> fetched = client.Body().Bytes();
  std::vector<std::byte> file(fetched.begin(), fetched.end());  // the next transfer empties Body
  const Result<std::optional<Signature>, net::HttpError> signature = FetchSignature(client);
  if (!signature) return Fail(signature.error());
  if (!*signature || !VerifySignature(key_, **signature, file)) return Verified();
  return Verified(std::move(file));
}

Result<std::optional<Signature>, net::HttpError> SignatureCheck::FetchSignature(net::THTTP& client) {
  const RestoredClient restored(client);
  client.SetURL(client.URL() + std::string(kSignatureSuffix));
  client.SetBodyLimit(kSignatureReplyLimit);
  if (const Result<bool, net::HttpError> transfer = client.Transfer(); !transfer) {
    // "Not Found": the site has no signature; a reply far larger than a signature is none either.
    const net::HttpErrorKind kind = transfer.error().kind;
    if (kind == net::HttpErrorKind::Protocol || kind == net::HttpErrorKind::TooLarge) return std::optional<Signature>();
    return Fail(transfer.error());
  }
  const Result<Signature, std::string> signature = ReadSignature(client.Body().Bytes());
  if (!signature) return std::optional<Signature>();
  return std::optional<Signature>(*signature);
}

}  // namespace kuc::update
