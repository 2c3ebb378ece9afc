// kuc-remote: makes the remote data file that the data-file update fetches, and fetches a URL with the
// update's own HTTP client, so that a download site and the client can be tried by hand.
//
//   kuc-remote build --datafile FILE --email E --website URL --download1 URL --download2 URL
//                    --download3 URL [--notice TEXT] -o kuc1a.bin
//   kuc-remote check kuc1a.bin
//   kuc-remote fetch URL [--proxy TEXT] -o FILE
//   kuc-remote keygen -o NAME                          NAME.pub and NAME.key (mode 0600), never overwritten
//   kuc-remote sign --key NAME.key FILE                FILE.sig beside FILE
//   kuc-remote verify --pub NAME.pub FILE              whether FILE.sig is NAME's signature of FILE
//
// Arguments are UTF-8; the remote file's texts and the URLs the client sends are Windows-1252. Exit status:
// 0 success, 1 usage error or a text that does not fit, 2 a file that cannot be read or written, a file
// that the converter would not take, or a transfer that failed (the reason on standard error).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "converter/data/data_file_image.h"
#include "converter/data/day_number.h"
#include "converter/update/payload_check.h"
#include "converter/update/remote_data_file.h"
#include "converter/update/update_signature.h"
#include "platform/base/printable.h"
#include "platform/codepage/cp1252.h"
#include "platform/files/byte_source.h"
#include "platform/files/new_file.h"
#include "platform/files/replacement_file.h"
#include "platform/files/whole_file.h"
#include "platform/net/http_client.h"
#include "product/product_description.h"

namespace {

using kuc::codepage::Cp1252ToUtf8;

constexpr int kUsageError = 1;
constexpr int kFailure = 2;

constexpr const char* kUsage =
    "usage: kuc-remote build --datafile FILE --email E --website URL --download1 URL --download2 URL\n"
    "                        --download3 URL [--notice TEXT] -o FILE\n"
    "       kuc-remote check FILE\n"
    "       kuc-remote fetch URL [--proxy TEXT] -o FILE\n"
    "       kuc-remote keygen -o NAME\n"
    "       kuc-remote sign --key NAME.key FILE\n"
    "       kuc-remote verify --pub NAME.pub FILE\n";

int Usage(const std::string& problem) {
  if (!problem.empty()) std::cerr << "kuc-remote: " << problem << "\n";
  std::cerr << kUsage;
  return kUsageError;
}

struct Arguments {
  std::map<std::string, std::string> options;  // "--email" -> its value, "-o" -> the output
  std::vector<std::string> operands;
};

// Every option takes a value; an option given twice is a usage error.
std::optional<Arguments> Split(const std::vector<std::string>& args, const std::vector<std::string>& known,
                               std::string& problem) {
  Arguments result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') {
      result.operands.push_back(arg);
      continue;
    }
    if (std::find(known.begin(), known.end(), arg) == known.end()) {
      problem = "unknown option " + arg;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      problem = arg + " needs a value";
      return std::nullopt;
    }
    if (!result.options.emplace(arg, args[++i]).second) {
      problem = arg + " is given twice";
      return std::nullopt;
    }
  }
  return result;
}

bool ReadWholeFile(const std::string& path, std::vector<std::byte>& contents) {
  std::optional<std::vector<std::byte>> bytes = kuc::files::ReadWholeFileBytes(path);
  if (!bytes) return false;
  contents = std::move(*bytes);
  return true;
}

// A regular file is written beside the target, flushed and renamed, so that a failure never leaves half a
// file; anything else (/dev/null, a pipe) is written as it stands.
bool WriteWholeFile(const std::string& path, std::span<const std::byte> bytes) {
  std::error_code error;
  const bool inPlace = std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error);
  if (!inPlace) return kuc::files::ReplaceFileContents(path, bytes) == 0;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

// The Windows-1252 form of an argument, or nothing (with the problem said) when it has no such form.
std::optional<std::string> Cp1252Argument(const std::string& option, const std::string& value) {
  std::optional<std::string> text = kuc::codepage::Utf8ToCp1252(value);
  if (!text) std::cerr << "kuc-remote: " << option << " holds a character that Windows-1252 lacks\n";
  return text;
}

int Build(const Arguments& arguments) {
  if (!arguments.operands.empty()) return Usage("build takes no operand");
  for (const char* required :
       {"--datafile", "--email", "--website", "--download1", "--download2", "--download3", "-o"}) {
    if (!arguments.options.contains(required)) return Usage(std::string("build needs ") + required);
  }
  const auto value = [&arguments](const char* option) {
    const auto found = arguments.options.find(option);
    return found == arguments.options.end() ? std::string() : found->second;
  };

  kuc::update::RemoteDataFile file;
  const std::vector<std::pair<const char*, std::string*>> texts = {
      {"--email", &file.eMail},         {"--website", &file.webSiteURL},  {"--download1", &file.download1},
      {"--download2", &file.download2}, {"--download3", &file.download3}, {"--notice", &file.notice}};
  for (const auto& [option, text] : texts) {
    std::optional<std::string> converted = Cp1252Argument(option, value(option));
    if (!converted) return kUsageError;
    *text = std::move(*converted);
  }

  const std::string dataPath = value("--datafile");
  if (!ReadWholeFile(dataPath, file.payload)) {
    std::cerr << "kuc-remote: cannot read " << dataPath << "\n";
    return kFailure;
  }
  // Every converter that updates takes the payload as its new data file only when it is a whole one that
  // it can convert with.
  if (const auto checked = kuc::update::CheckPayload(file.payload); !checked) {
    std::cerr << "kuc-remote: " << dataPath << ": " << Cp1252ToUtf8(checked.error()) << "\n";
    return kFailure;
  }

  const auto bytes = kuc::update::EncodeRemoteDataFile(file);
  if (!bytes) {
    std::cerr << "kuc-remote: " << bytes.error() << "\n";
    return kUsageError;
  }
  if (!WriteWholeFile(value("-o"), *bytes)) {
    std::cerr << "kuc-remote: cannot write " << value("-o") << "\n";
    return kFailure;
  }
  return 0;
}

// The fields of a remote file, one a line, and what its payload holds; the file must be one that the
// converter's update would take.
int Check(const Arguments& arguments) {
  if (arguments.operands.size() != 1) return Usage("check takes one file");
  const std::string& path = arguments.operands[0];
  std::vector<std::byte> bytes;
  if (!ReadWholeFile(path, bytes)) {
    std::cerr << "kuc-remote: cannot read " << path << "\n";
    return kFailure;
  }
  const auto file = kuc::update::DecodeRemoteDataFile(bytes);
  if (!file) {
    std::cerr << "kuc-remote: " << path << ": " << kuc::update::Describe(file.error()) << "\n";
    return kFailure;
  }
  const auto image = kuc::data::DecodeDataFile(kuc::files::MemorySource(file->payload));
  if (const auto checked = kuc::update::CheckPayload(file->payload); !checked || !image) {
    std::cerr << "kuc-remote: " << path << ": "
              << (checked ? "the payload is not a data file" : Cp1252ToUtf8(checked.error())) << "\n";
    return kFailure;
  }
  std::size_t units = 0;
  for (const auto& category : image->categories) units += category.units.size();
  const std::optional<std::string> updated = kuc::data::DateTextOf(image->updated);
  const char version[] = {static_cast<char>(image->version >> 8), static_cast<char>(image->version & 0xFF), '\0'};
  const auto line = [](const char* name, const std::string& value) {
    std::string text = name;
    text.resize(12, ' ');
    text += value;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::cout << text << "\n";
  };
  line("FileSize", std::to_string(bytes.size()));
  line("EMail", Cp1252ToUtf8(file->eMail));
  line("WebSiteURL", Cp1252ToUtf8(file->webSiteURL));
  line("Download1", Cp1252ToUtf8(file->download1));
  line("Download2", Cp1252ToUtf8(file->download2));
  line("Download3", Cp1252ToUtf8(file->download3));
  line("Notice", file->notice.size() > 1 ? Cp1252ToUtf8(file->notice)
                                         : "(not shown: " + std::to_string(file->notice.size()) + " characters)");
  line("Remark", Cp1252ToUtf8(file->remark));
  line("Payload", std::to_string(file->payload.size()) + " bytes, version " + version + ", updated " +
                      (updated ? *updated : std::to_string(image->updated)) + ", " +
                      std::to_string(image->categories.size()) + " categories, " + std::to_string(units) + " units");
  return 0;
}

int Fetch(const Arguments& arguments) {
  if (arguments.operands.size() != 1) return Usage("fetch takes one URL");
  if (!arguments.options.contains("-o")) return Usage("fetch needs -o FILE");
  const std::optional<std::string> url = Cp1252Argument("the URL", arguments.operands[0]);
  if (!url) return kUsageError;
  std::string proxy;
  if (const auto found = arguments.options.find("--proxy"); found != arguments.options.end()) {
    const std::optional<std::string> converted = Cp1252Argument("--proxy", found->second);
    if (!converted) return kUsageError;
    proxy = *converted;
  }

  kuc::net::THTTP client;
  client.SetURL(*url);
  client.SetProxy(proxy);
  if (const kuc::Result<bool, kuc::net::HttpError> transfer = client.Transfer(); !transfer) {
    std::cerr << "kuc-remote: " << Cp1252ToUtf8(transfer.error().message) << "\n";
    return kFailure;
  }
  // The client takes a reply cut off by a reset for what came of it; a file of it would pass for whole.
  if (const std::uint16_t error = client.BrokenOff(); error != 0) {
    std::cerr << "kuc-remote: the connection to " << Cp1252ToUtf8(kuc::Printable(client.Host()))
              << " broke off before the reply ended (WinSock error " << error << ")\n";
    return kFailure;
  }
  const std::string& output = arguments.options.at("-o");
  if (!WriteWholeFile(output, client.Body().Bytes())) {
    std::cerr << "kuc-remote: cannot write " << output << "\n";
    return kFailure;
  }
  return 0;
}

// A key or signature file through its reader; nothing (the problem said) otherwise. Such a file is a few
// dozen bytes, so no more than a page is read: /dev/zero or a huge file given by mistake is said to be too
// long instead of being read until memory runs out.
constexpr std::size_t kLargestKeyFile = 4096;

template <class T>
std::optional<T> ReadKeyMaterial(const std::string& path, const char* what,
                                 kuc::Result<T, std::string> (*reader)(std::span<const std::byte>)) {
  const std::optional<std::vector<std::byte>> bytes = kuc::files::ReadFileStart(path, kLargestKeyFile + 1);
  if (!bytes) {
    std::cerr << "kuc-remote: cannot read " << path << "\n";
    return std::nullopt;
  }
  if (bytes->size() > kLargestKeyFile) {
    std::cerr << "kuc-remote: " << path << ": " << what << " is more than " << kLargestKeyFile << " bytes, not "
              << std::tuple_size_v<decltype(T::bytes)> << "\n";
    return std::nullopt;
  }
  kuc::Result<T, std::string> value = reader(*bytes);
  if (!value) {
    std::cerr << "kuc-remote: " << path << ": " << value.error() << "\n";
    return std::nullopt;
  }
  return std::move(*value);
}

std::span<const std::byte> BytesOf(const auto& array) { return std::as_bytes(std::span(array)); }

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

int Sign(const Arguments& arguments) {
  if (arguments.operands.size() != 1) return Usage("sign takes one file");
  if (!arguments.options.contains("--key")) return Usage("sign needs --key NAME.key");
  const std::optional<kuc::update::SecretKey> key =
      ReadKeyMaterial(arguments.options.at("--key"), "the secret key", &kuc::update::ReadSecretKey);
  if (!key) return kFailure;
  const std::string& path = arguments.operands[0];
  std::vector<std::byte> bytes;
  if (!ReadWholeFile(path, bytes)) {
    std::cerr << "kuc-remote: cannot read " << path << "\n";
    return kFailure;
  }
  const auto signature = kuc::update::Sign(*key, bytes);
  if (!signature) {
    std::cerr << "kuc-remote: " << signature.error() << "\n";
    return kFailure;
  }
  const std::string output = path + std::string(kuc::update::kSignatureSuffix);
  if (!WriteWholeFile(output, BytesOf(signature->bytes))) {
    std::cerr << "kuc-remote: cannot write " << output << "\n";
    return kFailure;
  }
  return 0;
}

int Verify(const Arguments& arguments) {
  if (arguments.operands.size() != 1) return Usage("verify takes one file");
  if (!arguments.options.contains("--pub")) return Usage("verify needs --pub NAME.pub");
  const std::optional<kuc::update::PublicKey> key =
      ReadKeyMaterial(arguments.options.at("--pub"), "the public key", &kuc::update::ReadPublicKey);
  if (!key) return kFailure;
  const std::string& path = arguments.operands[0];
  const std::string signaturePath = path + std::string(kuc::update::kSignatureSuffix);
  const std::optional<kuc::update::Signature> signature =
      ReadKeyMaterial(signaturePath, "the signature", &kuc::update::ReadSignature);
  if (!signature) return kFailure;
  std::vector<std::byte> bytes;
  if (!ReadWholeFile(path, bytes)) {
    std::cerr << "kuc-remote: cannot read " << path << "\n";
    return kFailure;
  }
  if (!kuc::update::VerifySignature(*key, *signature, bytes)) {
    std::cerr << "kuc-remote: " << signaturePath << " is not this key's signature of " << path << "\n";
    return kFailure;
  }
  std::cout << path << ": the signature is good\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("");
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  std::string problem;
  if (args[0] == "build") {
    const auto arguments = Split(
        rest, {"--datafile", "--email", "--website", "--download1", "--download2", "--download3", "--notice", "-o"},
        problem);
    return arguments ? Build(*arguments) : Usage(problem);
  }
  if (args[0] == "check") {
    const auto arguments = Split(rest, {}, problem);
    return arguments ? Check(*arguments) : Usage(problem);
  }
  if (args[0] == "fetch") {
    const auto arguments = Split(rest, {"--proxy", "-o"}, problem);
    return arguments ? Fetch(*arguments) : Usage(problem);
  }
  if (args[0] == "keygen") {
    const auto arguments = Split(rest, {"-o"}, problem);
    return arguments ? Keygen(*arguments) : Usage(problem);
  }
  if (args[0] == "sign") {
    const auto arguments = Split(rest, {"--key"}, problem);
    return arguments ? Sign(*arguments) : Usage(problem);
  }
  if (args[0] == "verify") {
    const auto arguments = Split(rest, {"--pub"}, problem);
    return arguments ? Verify(*arguments) : Usage(problem);
  }
  return Usage("unknown command " + args[0]);
}
