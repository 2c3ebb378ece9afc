// kuc-remote check: a remote data file decoded as the data-file update decodes it, its fields one a line.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "converter/data/data_file_image.h"
#include "converter/data/day_number.h"
#include "converter/update/payload_check.h"
#include "converter/update/remote_data_file.h"
#include "platform/codepage/cp1252.h"
#include "platform/files/byte_source.h"
#include "platform/files/whole_file.h"
#include "tools/kuc-remote/arguments.h"
#include "tools/kuc-remote/commands.h"

namespace kuc::remote {

using codepage::Cp1252ToUtf8;

// The fields of a remote file, one a line, and what its payload holds; the file must be one that the
// converter's update would take.
int Check(const Arguments& arguments) {
  if (arguments.operands.size() != 1) return Usage("check takes one file");
  const std::string& path = arguments.operands[0];
  const std::optional<std::vector<std::byte>> bytes = kuc::files::ReadWholeFileBytes(path);
  if (!bytes) {
    std::cerr << "kuc-remote: cannot read " << path << "\n";
    return kFailure;
  }
  // Decoding comes first because the payload exists only once the fields around it have been read.
  const auto file = kuc::update::DecodeRemoteDataFile(*bytes);
  if (!file) {
    std::cerr << "kuc-remote: " << path << ": " << kuc::update::Describe(file.error()) << "\n";
    return kFailure;
  }
  const auto image = kuc::data::DecodeDataFile(kuc::files::MemorySource(file->payload));
  // Both results must hold before the image is used below. When CheckPayload fails its own reason
  // is printed; the fixed text covers an image that alone failed to decode.
  if (const auto checked = kuc::update::CheckPayload(file->payload); !checked || !image) {
    std::cerr << "kuc-remote: " << path << ": "
              << (checked ? "the payload is not a data file" : Cp1252ToUtf8(checked.error())) << "\n";
    return kFailure;
  }
  std::size_t units = 0;
  for (const auto& category : image->categories) units += category.units.size();
  const std::optional<std::string> updated = kuc::data::DateTextOf(image->updated);
  // The version is two characters packed in one number, the high byte first: 0x4142 reads "AB".
  // The closing zero lets it be appended as a string.
  const char version[] = {static_cast<char>(image->version >> 8), static_cast<char>(image->version & 0xFF), '\0'};
  // Pads the name to 12 columns so that the values line up. A name longer than 12 would be cut;
  // the longest here, WebSiteURL, has 10. Blanks at the end are trimmed, so an empty field prints
  // its bare name.
  const auto line = [](const char* name, const std::string& value) {
    std::string text = name;
    text.resize(12, ' ');
    text += value;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::cout << text << "\n";
  };
  line("FileSize", std::to_string(bytes->size()));
  line("EMail", Cp1252ToUtf8(file->eMail));
  line("WebSiteURL", Cp1252ToUtf8(file->webSiteURL));
  line("Download1", Cp1252ToUtf8(file->download1));
  line("Download2", Cp1252ToUtf8(file->download2));
  line("Download3", Cp1252ToUtf8(file->download3));
  // A notice of no or one character is reported by its length instead of its text.
  line("Notice", file->notice.size() > 1 ? Cp1252ToUtf8(file->notice)
                                         : "(not shown: " + std::to_string(file->notice.size()) + " characters)");
  line("Remark", Cp1252ToUtf8(file->remark));
  // A day that has no date text is printed as the raw number.
  line("Payload", std::to_string(file->payload.size()) + " bytes, version " + version + ", updated " +
                      (updated ? *updated : std::to_string(image->updated)) + ", " +
                      std::to_string(image->categories.size()) + " categories, " + std::to_string(units) + " units");
  return 0;
}

}  // namespace kuc::remote
