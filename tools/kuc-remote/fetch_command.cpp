// kuc-remote fetch: a URL fetched with the data-file update's own HTTP client, its body into a file.
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "platform/base/printable.h"
#include "platform/codepage/cp1252.h"
#include "platform/files/whole_file.h"
#include "platform/net/http_client.h"
#include "tools/kuc-remote/arguments.h"
#include "tools/kuc-remote/commands.h"

namespace kuc::remote {

using codepage::Cp1252ToUtf8;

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
  if (kuc::files::WriteWholeFile(output, client.Body().Bytes()) != 0) {
    std::cerr << "kuc-remote: cannot write " << output << "\n";
    return kFailure;
  }
  return 0;
}

}  // namespace kuc::remote
