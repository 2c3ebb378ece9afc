// kuc-remote verify: whether FILE.sig is the public key's signature of FILE.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "converter/update/update_signature.h"
#include "platform/files/whole_file.h"
#include "tools/kuc-remote/arguments.h"
#include "tools/kuc-remote/commands.h"
#include "tools/kuc-remote/key_material.h"

namespace kuc::remote {

int Verify(const Arguments& arguments) {
  if (arguments.operands.size() != 1) return Usage("verify takes one file");
  if (!arguments.options.contains("--pub")) return Usage("verify needs --pub NAME.pub");
  const std::optional<kuc::update::PublicKey> key =
      ReadKeyMaterial(arguments.options.at("--pub"), "the public key", &kuc::update::ReadPublicKey);
  if (!key) return kFailure;
  const std::string& path = arguments.operands[0];
  // The signature's place is derived from the file's path, just as Sign derives it, so the two
  // must stay side by side.
  const std::string signaturePath = path + std::string(kuc::update::kSignatureSuffix);
  // Key and signature are both read before the file itself, so a missing or malformed one is
  // reported first.
  const std::optional<kuc::update::Signature> signature =
      ReadKeyMaterial(signaturePath, "the signature", &kuc::update::ReadSignature);
  if (!signature) return kFailure;
  const std::optional<std::vector<std::byte>> bytes = kuc::files::ReadWholeFileBytes(path);
  if (!bytes) {
    std::cerr << "kuc-remote: cannot read " << path << "\n";
    return kFailure;
  }
  // A signature that does not match gives the same exit status as an unreadable file; only the
  // message tells them apart. Success is printed on standard output, failures on standard error.
  if (!kuc::update::VerifySignature(*key, *signature, *bytes)) {
    std::cerr << "kuc-remote: " << signaturePath << " is not this key's signature of " << path << "\n";
    return kFailure;
  }
  std::cout << path << ": the signature is good\n";
  return 0;
}

}  // namespace kuc::remote
