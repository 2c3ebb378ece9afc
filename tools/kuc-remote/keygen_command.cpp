// kuc-remote keygen: a new key pair for signed updates, NAME.pub and NAME.key (mode 0600), never written
// over an existing one.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "converter/update/update_signature.h"
#include "platform/files/new_file.h"
#include "tools/kuc-remote/arguments.h"
#include "tools/kuc-remote/commands.h"
#include "tools/kuc-remote/key_material.h"

namespace kuc::remote {

// The secret key first, so that a name whose key exists is refused before anything is written; the
// public key is written only beside a new secret key, and a failure of it takes the new key away again.
int Keygen(const Arguments& arguments) {
  if (!arguments.operands.empty()) return Usage("keygen takes no operand");
  if (!arguments.options.contains("-o")) return Usage("keygen needs -o NAME");
  const std::string& name = arguments.options.at("-o");
  const std::string secretPath = name + ".key";
  const std::string publicPath = name + ".pub";
  std::error_code error;
  if (std::filesystem::symlink_status(publicPath, error).type() != std::filesystem::file_type::not_found) {
    std::cerr << "kuc-remote: " << publicPath << " exists already; nothing is written\n";
    return kFailure;
  }
  const auto pair = kuc::update::GenerateKeyPair();
  if (!pair) {
    std::cerr << "kuc-remote: " << pair.error() << "\n";
    return kFailure;
  }
  if (const int e = kuc::files::CreateNewFile(secretPath, BytesOf(pair->secretKey.bytes), 0600); e != 0) {
    std::cerr << "kuc-remote: " << secretPath
              << (e == EEXIST ? " exists already; nothing is written" : ": " + std::string(std::strerror(e))) << "\n";
    return kFailure;
  }
  if (const int e = kuc::files::CreateNewFile(publicPath, BytesOf(pair->publicKey.bytes), 0644); e != 0) {
    std::filesystem::remove(secretPath, error);
    std::cerr << "kuc-remote: " << publicPath << ": " << std::strerror(e) << "; nothing is written\n";
    return kFailure;
  }
  return 0;
}

}  // namespace kuc::remote
