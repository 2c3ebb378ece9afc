/*
 * Reads one skin entry, settles which bitmap it shows, and hands both to the control through
 * Apply, the visitor with an overload for each SkinTarget alternative. The control is touched only
 * once the entry and its bitmap are in hand, so a failure leaves it as it was.
 */
#include "converter/skins/load_skin_image.h"

#include <string>

namespace kuc::skins {
namespace {

struct Apply {
  const ui::TBitmap& bitmap;
  const SkinEntry& entry;

  void operator()(ui::TImage* image) const {
    image->SetPicture(bitmap);
    if (!image->AlignedToParent()) image->SetBounds(entry.left, entry.top, bitmap.Width(), bitmap.Height());
  }
  void operator()(controls::TColStyleSpeed* button) const {
    button->SetGlyph(bitmap);
    // Integer division: a glyph 45 wide gives a button 22 wide.
    button->SetBounds(entry.left, entry.top, bitmap.Width() / 2, bitmap.Height());
  }
  void operator()(ui::TBitmap* bare) const { *bare = bitmap; }
};

}  // namespace

Result<bool, SkinProblem> LoadSkinImage(SkinReader& reader, SkinTarget control, const ui::TBitmap* lender,
                                        std::string_view what, int pixelRatio) {
  Result<SkinEntry, SkinProblem> entry = reader.NextEntry(what, /*inPlace=*/true);
  if (!entry) return Fail(entry.error());
  ui::TBitmap bitmap;
  if (entry->imageLength >= 1) {
    auto loaded = ui::TBitmap::FromBmp(entry->Bmp());
    if (!loaded)
      return Fail(
          MakeSkinProblem(SkinError::Damaged, "the picture of " + std::string(what) + " is not a valid bitmap"));
    bitmap = std::move(*loaded);
    // Must come before Apply, which sizes the control from the bitmap's Width and Height.
    bitmap.SetPixelRatio(pixelRatio);
  } else if (lender) {
    bitmap = *lender;
  } else {
    return Fail(MakeSkinProblem(SkinError::Damaged, "it holds no picture for " + std::string(what)));
  }
  std::visit(Apply{bitmap, *entry}, control);
  return true;
}

}  // namespace kuc::skins
