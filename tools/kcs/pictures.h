// The pictures of a skin: the editable image files of a manifest (PNG or BMP) and the BMP files that a
// skin file holds, converted both ways with Qt's image classes.
#pragma once

#include <QImage>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace kuc::kcs {

struct Picture {
  std::vector<std::byte> bmp;  // the BMP file the skin holds
  int width = 0;
  int height = 0;
};

// The BMP file for a picture file: a PNG becomes a 24-bit bitmap (Bmp24Of); a BMP is kept as it stands,
// once the converter's bitmap reader accepts it. A PNG with pixels that are not fully opaque is refused:
// the windows show pictures opaque.
Result<Picture, std::string> LoadPictureFile(const std::filesystem::path& path);

// A 24-bit bottom-up BMP file of an image (no compression, 2835 pixels a metre): the one form kcs writes,
// so that the same pixels always give the same bytes.
std::vector<std::byte> Bmp24Of(const QImage& image);

// Writes a skin's BMP file as directory/stem.png when kcs build would turn that PNG back into the same
// bytes, and as directory/stem.bmp (the bytes unchanged) otherwise. Returns the file name written.
Result<std::string, std::string> WritePictureFile(std::span<const std::byte> bmp,
                                                  const std::filesystem::path& directory, const std::string& stem);

}  // namespace kuc::kcs
