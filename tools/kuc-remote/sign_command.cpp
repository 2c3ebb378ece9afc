// kuc-remote sign: FILE.sig beside FILE, the secret key's signature of it.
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

int Sign(const Arguments& arguments) {
  if (arguments.operands.size() != 1) return Usage("sign takes one file");
  if (!arguments.options.contains("--key")) return Usage("sign needs --key NAME.key");
  // The key is read before the file, so a bad key ends the command without reading what may be a
  // large file. ReadKeyMaterial has already printed the reason.
  const std::optional<kuc::update::SecretKey> key =
      ReadKeyMaterial(arguments.options.at("--key"), "the secret key", &kuc::update::ReadSecretKey);
  if (!key) return kFailure;
  const std::string& path = arguments.operands[0];
  const std::optional<std::vector<std::byte>> bytes = kuc::files::ReadWholeFileBytes(path);
  if (!bytes) {
    std::cerr << "kuc-remote: cannot read " << path << "\n";
    return kFailure;
  }
  // The qualified name is needed: a plain Sign here would find this command's own function.
  const auto signature = kuc::update::Sign(*key, *bytes);
  if (!signature) {
    std::cerr << "kuc-remote: " << signature.error() << "\n";
    return kFailure;
  }
  // The suffix is added to the whole name, extension included, and Verify builds the same path.
  // Changing one without the other would leave signatures that are not found.
  const std::string output = path + std::string(kuc::update::kSignatureSuffix);
  if (kuc::files::WriteWholeFile(output, BytesOf(signature->bytes)) != 0) {
    std::cerr << "kuc-remote: cannot write " << output << "\n";
    return kFailure;
  }
  return 0;
}

}  // namespace kuc::remote
