/*
 * Turns raw key and signature bytes into fixed-size types and hands them to libsodium to check,
 * sign and make keys. The readers all go through Exactly, which settles the size, so the later
 * library calls can take bare pointers. Whatever needs the library asks Sodium() for its functions
 * first: on null, VerifySignature answers false and the others return an error text.
 */
#include "converter/update/update_signature.h"

#include <algorithm>

#include "converter/update/sodium_library.h"

namespace kuc::update {
namespace {

// The library reads and writes its own sizes through bare pointers, so an array of another size
// would be overrun; a mismatch stops the build instead. The last check holds the layout
// ReadSecretKey relies on: 32 bytes of seed, then 32 of public key.
static_assert(kPublicKeySize == crypto_sign_PUBLICKEYBYTES);
static_assert(kSecretKeySize == crypto_sign_SECRETKEYBYTES);
static_assert(kSignatureSize == crypto_sign_BYTES);
static_assert(crypto_sign_SEEDBYTES + crypto_sign_PUBLICKEYBYTES == crypto_sign_SECRETKEYBYTES);

constexpr const char* kCannotStart = "the cryptography library cannot start";

const unsigned char* Raw(std::span<const std::byte> bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}
template <std::size_t N>
unsigned char* Raw(std::array<std::byte, N>& bytes) {
  return reinterpret_cast<unsigned char*>(bytes.data());
}

std::string SizeProblem(const char* what, std::size_t size, std::size_t wanted) {
  return std::string(what) + " is " + std::to_string(size) + (size == 1 ? " byte" : " bytes") + ", not " +
         std::to_string(wanted);
}

template <class T>
Result<T, std::string> Exactly(std::span<const std::byte> bytes, const char* what) {
  T value;
  // Checked before the copy, which has no bound of its own on the destination.
  if (bytes.size() != value.bytes.size()) return Fail(SizeProblem(what, bytes.size(), value.bytes.size()));
  std::copy(bytes.begin(), bytes.end(), value.bytes.begin());
  return value;
}

}  // namespace

Result<PublicKey, std::string> ReadPublicKey(std::span<const std::byte> bytes) {
  return Exactly<PublicKey>(bytes, "the public key");
}

Result<Signature, std::string> ReadSignature(std::span<const std::byte> bytes) {
  return Exactly<Signature>(bytes, "the signature");
}

Result<SecretKey, std::string> ReadSecretKey(std::span<const std::byte> bytes) {
  Result<SecretKey, std::string> key = Exactly<SecretKey>(bytes, "the secret key");
  if (!key) return key;
  const SodiumFunctions* sodium = Sodium();
  if (!sodium) return Fail(std::string(kCannotStart));
  // The seed's own public key must be the one stored after it.
  PublicKey derived;
  SecretKey again;
  // Rebuilds the whole 64-byte key from the first 32 bytes, so comparing all of it also tests the
  // stored public half.
  sodium->seedKeypair(Raw(derived.bytes), Raw(again.bytes),
                      Raw(std::span<const std::byte>(key->bytes).first(crypto_sign_SEEDBYTES)));
  const bool agrees = sodium->memcmp(again.bytes.data(), key->bytes.data(), kSecretKeySize) == 0;
  // Wiped before the result is looked at, so neither return leaves this copy of the secret on the
  // stack.
  sodium->memzero(again.bytes.data(), again.bytes.size());
  if (!agrees) return Fail(std::string("the secret key's two halves do not belong together"));
  return key;
}

bool VerifySignature(const PublicKey& key, const Signature& signature, std::span<const std::byte> message) {
  const SodiumFunctions* sodium = Sodium();
  if (!sodium) return false;
  return sodium->verifyDetached(Raw(signature.bytes), Raw(message), message.size(), Raw(key.bytes)) == 0;
}

Result<KeyPair, std::string> GenerateKeyPair() {
  const SodiumFunctions* sodium = Sodium();
  if (!sodium) return Fail(std::string(kCannotStart));
  KeyPair pair;
  sodium->keypair(Raw(pair.publicKey.bytes), Raw(pair.secretKey.bytes));
  return pair;
}

Result<Signature, std::string> Sign(const SecretKey& key, std::span<const std::byte> message) {
  const SodiumFunctions* sodium = Sodium();
  if (!sodium) return Fail(std::string(kCannotStart));
  Signature signature;
  // The null declines the signature's length, which is 64 for every Ed25519 signature.
  sodium->signDetached(Raw(signature.bytes), nullptr, Raw(message), message.size(), Raw(key.bytes));
  return signature;
}

}  // namespace kuc::update
