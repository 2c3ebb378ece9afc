// Fuzz target: a day's reference rates read from any text, then written into a small data file; the
// result is either a message or rates that are positive and finite and a file of the same size.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "converter/data/data_file_image.h"
#include "converter/rates/rate_update.h"
#include "converter/rates/reference_rates.h"

namespace {

const std::vector<std::byte>& SmallDataFile() {
  static const std::vector<std::byte> file = [] {
    kuc::data::DataFileImage image;
    kuc::data::UnitRecord dollar{"US dollar(s)", "@", 1, 0, 0, -1, 0};
    kuc::data::UnitRecord euro{"euro(s)", "@", 1.1, 0, 0, -1, 0};
    kuc::data::UnitRecord yen{"Japanese yen", "@", 0.007, 0, 0, -1, 0};
    image.categories = {{"Currency", {dollar, euro, yen}}};
    return *kuc::data::EncodeDataFile(image);
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto rates = kuc::rates::ParseReferenceRates(text);
  if (!rates) {
    if (rates.error().empty()) std::abort();
    return 0;
  }
  for (const auto& [code, rate] : rates->perEuro) {
    if (code.size() != 3 || !std::isfinite(rate) || rate <= 0) std::abort();
  }
  const std::map<std::string, std::string> codes = {
      {"US dollar(s)", "USD"}, {"euro(s)", "EUR"}, {"Japanese yen", "JPY"}};
  const auto update = kuc::rates::ApplyRates(SmallDataFile(), *rates, codes);
  if (update && update->file.size() != SmallDataFile().size()) std::abort();
  return 0;
}
