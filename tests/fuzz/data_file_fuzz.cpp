// Fuzz target: every reader of the conversion data file (its date as the preferences window shows it
// included), and the engine over what they read, on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "converter/data/data_file_date.h"
#include "converter/data/data_file_fingerprint.h"
#include "converter/data/data_file_image.h"
#include "converter/data/data_file_reader.h"
#include "converter/data/engine.h"
#include "converter/data/wording.h"

namespace {

using namespace kuc;

// Converts with the first units of every category, and at a position taken from the input itself.
void ConvertWithUnitsOf(const files::ByteSource& file, const std::vector<std::string>& names, std::uint32_t anywhere) {
  for (std::size_t i = 0; i < names.size() && i < 4; ++i) {
    const auto units = data::ReadUnits(file, names[i], static_cast<int>(i));
    if (!units) continue;
    for (std::size_t u = 0; u < units->size() && u < 2; ++u) {
      const auto lines = data::ConvertCategory(file, (*units)[u].position, names[i], -12.5, ',');
      if (lines) {
        for (const std::string& line : *lines) {
          if (line.size() > data::kMaxLineLength) std::abort();
          (void)data::ClipboardText(line);
        }
      }
      (void)data::ResultSentence(names[i], 1, (*units)[u].name, '.');
    }
    (void)data::ReadConversionSet(file, anywhere, names[i]);
  }
}

// A file that decodes whole encodes to bytes that decode to the same records again.
void CheckRoundTrip(const files::ByteSource& file) {
  const auto image = data::DecodeDataFile(file);
  if (!image) return;
  const auto bytes = data::EncodeDataFile(*image);
  if (!bytes) std::abort();
  const auto again = data::DecodeDataFile(files::MemorySource(*bytes));
  if (!again) std::abort();
  const auto bytesAgain = data::EncodeDataFile(*again);
  if (!bytesAgain || *bytesAgain != *bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const files::MemorySource file(data, size);
  std::uint32_t anywhere = 0;
  if (size >= 4) std::memcpy(&anywhere, data + size - 4, 4);
  const data::CategoryNames categories = data::ReadCategories(file);
  ConvertWithUnitsOf(file, categories.names, anywhere % 70000);
  CheckRoundTrip(file);
  if (data::DataFileDateText(file, data::EnglishDateNames()).size() > 64) std::abort();
  // The same bytes give the same fingerprint.
  if (data::DataFileFingerprint(file) != data::DataFileFingerprint(files::MemorySource(data, size))) std::abort();
  return 0;
}
