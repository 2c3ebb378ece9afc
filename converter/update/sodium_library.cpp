#include "converter/update/sodium_library.h"

#include <dlfcn.h>

namespace kuc::update {
namespace {

template <class Function>
bool Find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

}  // namespace

std::unique_ptr<SodiumLibrary> SodiumLibrary::Open(const char* fileName) {
  void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  SodiumFunctions functions{};
  const bool complete =
      Find(handle, "sodium_init", functions.init) && Find(handle, "sodium_memcmp", functions.memcmp) &&
      Find(handle, "sodium_memzero", functions.memzero) && Find(handle, "crypto_sign_keypair", functions.keypair) &&
      Find(handle, "crypto_sign_seed_keypair", functions.seedKeypair) &&
      Find(handle, "crypto_sign_detached", functions.signDetached) &&
      Find(handle, "crypto_sign_verify_detached", functions.verifyDetached);
  // libsodium starts once per process (it picks its implementations and opens the random source); a
  // second start only reports how the first went.
  if (!complete || functions.init() < 0) {
    dlclose(handle);
    return nullptr;
  }
  return std::unique_ptr<SodiumLibrary>(new SodiumLibrary(handle, functions));
}

SodiumLibrary::~SodiumLibrary() { dlclose(handle_); }

const SodiumFunctions* Sodium() {
  static const std::unique_ptr<SodiumLibrary> library = SodiumLibrary::Open(KUC_SODIUM_SONAME);
  return library ? &library->Functions() : nullptr;
}

}  // namespace kuc::update
