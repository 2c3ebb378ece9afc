#include "converter/update/sodium_library.h"

namespace kuc::update {

std::unique_ptr<SodiumLibrary> SodiumLibrary::Open(const char* fileName) {
  std::optional<base::SharedLibrary> library = base::SharedLibrary::Open(fileName);
  if (!library) return nullptr;
  SodiumFunctions functions{};
  const bool complete =
      library->Find("sodium_init", functions.init) && library->Find("sodium_memcmp", functions.memcmp) &&
      library->Find("sodium_memzero", functions.memzero) && library->Find("crypto_sign_keypair", functions.keypair) &&
      library->Find("crypto_sign_seed_keypair", functions.seedKeypair) &&
      library->Find("crypto_sign_detached", functions.signDetached) &&
      library->Find("crypto_sign_verify_detached", functions.verifyDetached);
  // libsodium starts once per process (it picks its implementations and opens the random source); a
  // second start only reports how the first went.
  if (!complete || functions.init() < 0) return nullptr;
  return std::unique_ptr<SodiumLibrary>(new SodiumLibrary(std::move(*library), functions));
}

const SodiumFunctions* Sodium() {
  // A failed opening is kept as well: later calls return null without another try.
  static const std::unique_ptr<SodiumLibrary> library = SodiumLibrary::Open(KUC_SODIUM_SONAME);
  return library ? &library->Functions() : nullptr;
}

}  // namespace kuc::update
