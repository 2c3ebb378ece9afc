// Fuzz target: the readers of the maker's key files and of a remote file's signature, on any bytes, as
// a download site (kuc1a.bin.sig) or a damaged program folder (update.pub) could hold them. Each reader
// takes exactly its size and keeps the bytes as they are; a verification of any key, signature and file
// ends with an answer, and a signature made here verifies over its file and over no longer one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "converter/update/update_signature.h"

namespace {

using namespace kuc::update;

template <class T>
void ExpectTakenExactly(const kuc::Result<T, std::string>& read, std::span<const std::byte> bytes, std::size_t size) {
  if (static_cast<bool>(read) != (bytes.size() == size)) std::abort();
  if (read && std::memcmp(read->bytes.data(), bytes.data(), size) != 0) std::abort();
}

const KeyPair& FixedPair() {
  static const KeyPair pair = [] {
    auto made = GenerateKeyPair();
    if (!made) std::abort();
    return *made;
  }();
  return pair;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
  ExpectTakenExactly(ReadPublicKey(bytes), bytes, kPublicKeySize);
  ExpectTakenExactly(ReadSignature(bytes), bytes, kSignatureSize);
  const auto secret = ReadSecretKey(bytes);
  if (secret && size != kSecretKeySize) std::abort();

  // A key, a signature and a file, each taken from the input in turn.
  if (size >= kPublicKeySize + kSignatureSize) {
    const auto key = ReadPublicKey(bytes.first(kPublicKeySize));
    const auto signature = ReadSignature(bytes.subspan(kPublicKeySize, kSignatureSize));
    if (!key || !signature) std::abort();
    (void)VerifySignature(*key, *signature, bytes.subspan(kPublicKeySize + kSignatureSize));
  }

  const auto made = Sign(FixedPair().secretKey, bytes);
  if (!made || !VerifySignature(FixedPair().publicKey, *made, bytes)) std::abort();
  std::vector<std::byte> longer(bytes.begin(), bytes.end());
  longer.push_back(std::byte{0});
  if (VerifySignature(FixedPair().publicKey, *made, longer)) std::abort();
  return 0;
}
