// kuc-remote build: the remote data file that the data-file update fetches, from a data file and the
// addresses it carries.
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "converter/update/payload_check.h"
#include "converter/update/remote_data_file.h"
#include "platform/codepage/cp1252.h"
#include "platform/files/whole_file.h"
#include "tools/kuc-remote/arguments.h"
#include "tools/kuc-remote/commands.h"

namespace kuc::remote {

using codepage::Cp1252ToUtf8;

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
  std::optional<std::vector<std::byte>> payload = kuc::files::ReadWholeFileBytes(dataPath);
  if (!payload) {
    std::cerr << "kuc-remote: cannot read " << dataPath << "\n";
    return kFailure;
  }
  file.payload = std::move(*payload);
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
  if (kuc::files::WriteWholeFile(value("-o"), *bytes) != 0) {
    std::cerr << "kuc-remote: cannot write " << value("-o") << "\n";
    return kFailure;
  }
  return 0;
}

}  // namespace kuc::remote
