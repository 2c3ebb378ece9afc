/*
 * Decodes the payload from memory and passes the resulting image to the convertibility check,
 * whose verdict is returned unchanged; three kinds of decoding failure get wording about the
 * payload, and other kinds keep the decoder's message.
 */
#include "converter/update/payload_check.h"

#include "converter/data/convertible_data.h"
#include "converter/data/data_file_image.h"
#include "platform/files/byte_source.h"

namespace kuc::update {

Result<bool, std::string> CheckPayload(std::span<const std::byte> payload) {
  const files::MemorySource source(payload);
  const Result<data::DataFileImage, data::DataFileError> image = data::DecodeDataFile(source);
  if (!image) {
    switch (image.error().kind) {
      case data::ReadError::BadMagic: return Fail(std::string("the payload does not begin with \"KUnitConvData\""));
      case data::ReadError::LaterVersion:
        return Fail(std::string("the payload is a data file of a later version than \"1a\""));
      case data::ReadError::Truncated: return Fail(std::string("the payload ends inside a record"));
      default: return Fail(image.error().message);
    }
  }
  // Reached only with a decoded image, as each case above returns.
  return data::CheckConvertible(*image);
}

}  // namespace kuc::update
