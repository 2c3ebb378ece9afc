// libsodium, as the update's signatures use it: opened the first time a signature is made or checked,
// so that a program that checks none (the converter, until an update comes with a key) starts without
// loading it.
#pragma once

#include <sodium.h>

#include <memory>

#include "platform/base/shared_library.h"

namespace kuc::update {

struct SodiumFunctions {
  decltype(&::sodium_init) init;
  decltype(&::sodium_memcmp) memcmp;
  decltype(&::sodium_memzero) memzero;
  decltype(&::crypto_sign_keypair) keypair;
  decltype(&::crypto_sign_seed_keypair) seedKeypair;
  decltype(&::crypto_sign_detached) signDetached;
  decltype(&::crypto_sign_verify_detached) verifyDetached;
};

// One opened copy of the library, closed with the object.
class SodiumLibrary {
 public:
  // The library of that file name, opened and started; nothing when it cannot be opened, lacks one of
  // the functions or does not start.
  static std::unique_ptr<SodiumLibrary> Open(const char* fileName);

  const SodiumFunctions& Functions() const { return functions_; }

 private:
  SodiumLibrary(base::SharedLibrary library, const SodiumFunctions& functions)
      : library_(std::move(library)), functions_(functions) {}

  base::SharedLibrary library_;
  SodiumFunctions functions_;
};

// The libsodium the programs were built with, opened at the first call and kept for the rest of the
// run; nothing when it cannot be opened or started.
const SodiumFunctions* Sodium();

}  // namespace kuc::update
