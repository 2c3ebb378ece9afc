// Fuzz target: the remote data file's decoder and the check of its payload, on any bytes, as a download
// site could send them. A file that decodes encodes back to the same bytes; a payload that passes the
// check is read whole by every reader of the data file without an error of its layout.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "converter/data/data_file_reader.h"
#include "converter/update/payload_check.h"
#include "converter/update/remote_data_file.h"
#include "platform/files/byte_source.h"

namespace {

using namespace kuc;

void ReadPayloadWhole(std::span<const std::byte> payload) {
  const files::MemorySource file(payload);
  const data::CategoryNames names = data::ReadCategories(file);
  if (names.error) std::abort();
  for (std::size_t i = 0; i < names.names.size() && i < 4; ++i) {
    const auto units = data::ReadUnits(file, names.names[i], static_cast<int>(i));
    if (!units) std::abort();
    if (units->empty()) continue;
    const auto set = data::ReadConversionSet(file, units->front().position, names.names[i]);
    if (!set) std::abort();  // every factor and offset passed the check
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
  const auto file = update::DecodeRemoteDataFile(bytes);
  if (!file) return 0;
  const auto encoded = update::EncodeRemoteDataFile(*file);
  if (!encoded || encoded->size() != size || std::memcmp(encoded->data(), data, size) != 0) std::abort();
  if (update::CheckPayload(file->payload)) ReadPayloadWhole(file->payload);
  return 0;
}
