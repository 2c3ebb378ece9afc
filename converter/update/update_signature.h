// The signature that proves a remote data file comes from the maker: an Ed25519 detached signature
// (libsodium) over the whole remote file, its addresses, notice and payload alike.
//
// The files are raw bytes, nothing else, and a reader takes only its exact size:
//   update.pub, NAME.pub   the public key, 32 bytes
//   NAME.key               the secret key, 64 bytes: the 32-byte seed, then the public key it gives (the
//                          reader checks that the two agree, so a signature or any other 64 bytes taken
//                          for a key is refused, not used to sign)
//   kuc1a.bin.sig          the signature, 64 bytes
//
//   const auto key = ReadPublicKey(pubBytes);         // or "the public key is 31 bytes, not 32"
//   const auto signature = ReadSignature(sigBytes);
//   if (key && signature && VerifySignature(*key, *signature, remoteFile)) ...
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace kuc::update {

inline constexpr std::size_t kPublicKeySize = 32;
inline constexpr std::size_t kSecretKeySize = 64;
inline constexpr std::size_t kSignatureSize = 64;
// The maker's public key in the program folder; without it the update takes unsigned files.
inline constexpr std::string_view kUpdatePublicKeyName = "update.pub";
// A remote file's signature is served at the file's URL with this appended.
inline constexpr std::string_view kSignatureSuffix = ".sig";

struct PublicKey {
  std::array<std::byte, kPublicKeySize> bytes{};
};
struct SecretKey {
  std::array<std::byte, kSecretKeySize> bytes{};
};
struct Signature {
  std::array<std::byte, kSignatureSize> bytes{};
};
struct KeyPair {
  PublicKey publicKey;
  SecretKey secretKey;
};

// Each reader takes exactly its size; anything else is the problem in plain words.
Result<PublicKey, std::string> ReadPublicKey(std::span<const std::byte> bytes);
Result<Signature, std::string> ReadSignature(std::span<const std::byte> bytes);
Result<SecretKey, std::string> ReadSecretKey(std::span<const std::byte> bytes);

// True only when the signature is the key's over exactly these bytes.
bool VerifySignature(const PublicKey& key, const Signature& signature, std::span<const std::byte> message);

// The maker's side (kuc-remote): a fresh pair from the system's random source, and a signature.
// Nothing when the cryptography library cannot start.
Result<KeyPair, std::string> GenerateKeyPair();
Result<Signature, std::string> Sign(const SecretKey& key, std::span<const std::byte> message);

}  // namespace kuc::update
