// Fuzz target: every reader of skin files on any bytes: the credits check, the colours and every entry of
// the three sections read at their offsets as the windows read them (without the header check), and the
// strict decoding, whose result must encode and decode again to itself; and the shape a companion at
// twice the pixels is matched by (every section complete, every picture of a real size).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "converter/skins/skin_companion.h"
#include "converter/skins/skin_file.h"
#include "converter/skins/skin_image.h"
#include "converter/skins/skin_sections.h"

namespace {

using namespace kuc;

// Each entry read by copy and in place: the same bytes, and the reader behind them in both.
void ReadSection(const files::ByteSource& file, skins::SkinWindow window, std::int64_t offset) {
  skins::SkinReader reader(file);
  skins::SkinReader inPlace(file);
  reader.Seek(
      static_cast<std::uint64_t>(offset));  // a negative offset lands far beyond the end, as it does for the windows
  inPlace.Seek(static_cast<std::uint64_t>(offset));
  for (const skins::SkinSlot& slot : skins::SlotsOf(window)) {
    const std::uint64_t before = reader.Position();
    const auto entry = reader.NextEntry(slot.control);
    const auto held = inPlace.NextEntry(slot.control, /*inPlace=*/true);
    if (static_cast<bool>(entry) != static_cast<bool>(held)) std::abort();
    if (!entry) return;
    if (entry->imageLength <= 0 && !entry->image.empty()) std::abort();
    if (entry->image.size() > file.Size()) std::abort();
    if (reader.Position() != before + skins::kEntryHeaderSize + entry->image.size()) std::abort();
    const std::span<const std::byte> bytes = held->Bmp();
    if (!std::equal(bytes.begin(), bytes.end(), entry->image.begin(), entry->image.end())) std::abort();
    if (inPlace.Position() != reader.Position()) std::abort();
  }
}

void ReadAsTheWindowsDo(const files::ByteSource& file) {
  const auto colours = skins::SkinReader(file).Colours();
  if (!colours) return;
  ReadSection(file, skins::SkinWindow::Input, static_cast<std::int64_t>(skins::kInputSectionOffset));
  ReadSection(file, skins::SkinWindow::Output, colours->outputSection);
  ReadSection(file, skins::SkinWindow::Preferences, colours->prefSection);
}

void CheckRoundTrip(const files::ByteSource& file) {
  const auto image = skins::DecodeSkin(file);
  if (!image) return;
  const auto bytes = skins::EncodeSkin(*image);
  if (!bytes) std::abort();
  const auto again = skins::DecodeSkin(files::MemorySource(*bytes));
  if (!again || !(*again == *image)) std::abort();
}

void CheckShape(const files::ByteSource& file) {
  const std::optional<skins::SkinShape> shape = skins::ReadSkinShape(file);
  if (!shape) return;
  for (const skins::SkinWindow window : skins::kSkinWindows) {
    const auto& section = shape->sections[static_cast<std::size_t>(window)];
    if (section.size() != skins::SlotsOf(window).size()) std::abort();
    for (const skins::EntryShape& entry : section) {
      if (!entry.borrows && (entry.size.width <= 0 || entry.size.height <= 0)) std::abort();
    }
  }
  // No picture is twice its own size.
  if (skins::IsCompanionOf(*shape, *shape)) {
    for (const auto& section : shape->sections) {
      for (const skins::EntryShape& entry : section) {
        if (!entry.borrows) std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const files::MemorySource file(data, size);
  const auto credits = skins::ReadSkinCredits(file);
  // Three labels, three texts within their fields and three line ends at most.
  if (credits && credits->size() > 7 + 99 + 2 + 9 + 99 + 2 + 9 + 149 + 2) std::abort();
  ReadAsTheWindowsDo(file);
  CheckRoundTrip(file);
  CheckShape(file);
  return 0;
}
