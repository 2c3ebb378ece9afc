// TBitmap: a picture of the programs' windows, loaded from a Windows bitmap (BMP) file held in memory.
//
// Every valid BMP variant is read (1, 4, 8, 16, 24 and 32 bits per pixel, RLE4 and RLE8 compression,
// bottom-up and top-down rows) by Qt's decoder, except the plain uncompressed 24-bit file that skins hold,
// whose rows are copied directly to the same pixels; a damaged file is an error, never a crash. Pixels are
// held as 32-bit RGB.
#pragma once

#include <QImage>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "platform/ui/colour.h"

namespace kuc::ui {

class TBitmap {
 public:
  TBitmap() = default;
  explicit TBitmap(QImage image);
  // A bitmap with an alpha channel, for a picture drawn with a transparent colour.
  static TBitmap Transparent(QImage image);

  // The bitmap of a BMP file; the error reads "Bitmap image is not valid".
  static Result<TBitmap, std::string> FromBmp(std::span<const std::byte> file);

  // A BMP file of this bitmap (24 bits per pixel; an empty bitmap gives an empty file).
  std::vector<std::byte> ToBmp() const;

  // A picture drawn at more pixels than the window shows it in (a skin's companion at twice the
  // pixels): ratio pixels of the picture for each pixel of the window, each way. Width and Height are
  // then the window's pixels it covers, and it is drawn at the screen's full density.
  void SetPixelRatio(int ratio);
  int PixelRatio() const { return ratio_; }

  bool Empty() const { return image_.isNull() || image_.width() == 0 || image_.height() == 0; }
  int Width() const { return Empty() ? 0 : image_.width() / ratio_; }
  int Height() const { return Empty() ? 0 : image_.height() / ratio_; }
  // The colour of one of the picture's own pixels.
  TColor Pixel(int x, int y) const { return FromQColor(image_.pixelColor(x, y)); }

  const QImage& Image() const { return image_; }

  bool operator==(const TBitmap& other) const { return image_ == other.image_; }

 private:
  QImage image_;
  int ratio_ = 1;
};

}  // namespace kuc::ui
