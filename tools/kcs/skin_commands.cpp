/*
 * Builds a skin file from a manifest, and takes a skin file apart into a manifest and picture
 * files. BuildSkin parses the manifest, loads a picture for each entry and encodes the result;
 * DumpSkin decodes, writes the pictures and then the manifest that names them. Both pair entry i
 * of a window's section with slot i of that window, so the order of entries carries meaning and
 * must not change on the way. Both stop at the first error, and a dump that stops midway leaves
 * the files it has already written.
 */
#include "tools/kcs/skin_commands.h"

#include <system_error>

#include "converter/skins/skin_companion.h"
#include "converter/skins/skin_image.h"
#include "platform/files/byte_source.h"
#include "platform/files/whole_file.h"
#include "tools/kcs/manifest.h"
#include "tools/kcs/pictures.h"

namespace kuc::kcs {
namespace {

using skins::SkinPicture;
using skins::SkinSlot;
using skins::SkinWindow;

// The same "FILE:LINE: " form as the errors of ParseManifest, so that a bad picture points to its
// manifest line as a syntax error does.
std::string Where(const std::filesystem::path& manifestPath, int line) {
  return manifestPath.string() + ":" + std::to_string(line) + ": ";
}

Result<SkinPicture, std::string> PictureOf(const std::filesystem::path& manifestPath, const ManifestEntry& entry,
                                           const SkinSlot& slot, int scale) {
  SkinPicture picture{entry.left, entry.top, {}};
  // An empty name means borrow: the entry keeps its position and gets no BMP bytes.
  if (entry.picture.empty()) return picture;
  // Picture names are relative to the manifest's folder, not to the working directory.
  const std::filesystem::path path = manifestPath.parent_path() / entry.picture;
  Result<Picture, std::string> loaded = LoadPictureFile(path);
  if (!loaded) return Fail(Where(manifestPath, entry.line) + path.string() + " " + loaded.error());
  // A slot width of 0 leaves the size free. Any other slot needs an exact match: a slot of 20 x 10
  // takes 40 x 20 at Scale 2 and refuses 20 x 10 there.
  if (slot.width != 0 && (loaded->width != scale * slot.width || loaded->height != scale * slot.height)) {
    return Fail(Where(manifestPath, entry.line) + path.string() + " is " + std::to_string(loaded->width) + " x " +
                std::to_string(loaded->height) + " pixels; " + std::string(slot.picture) + " is " +
                std::to_string(scale * slot.width) + " x " + std::to_string(scale * slot.height) +
                (scale == 1 ? "" : " at Scale " + std::to_string(scale)));
  }
  picture.bmp = std::move(loaded->bmp);
  return picture;
}

// A companion drawn at twice the pixels is known by its input window's background, twice the window.
int ScaleOf(const skins::SkinImageFile& image) {
  const std::vector<SkinPicture>& input = image.Section(SkinWindow::Input);
  if (input.empty()) return 1;
  const std::optional<skins::PictureSize> size = skins::BmpSize(input.front().bmp);
  const SkinSlot& background = skins::kInputSlots.front();
  const int scale = skins::kCompanionScale;
  // Both sides must match: for a 300 x 200 slot at a scale of 2, a background of 600 x 400 gives
  // 2, but 600 x 200 gives 1. A background whose size cannot be read also counts as scale 1.
  return size && size->width == scale * background.width && size->height == scale * background.height ? scale : 1;
}

}  // namespace

Result<std::vector<std::byte>, std::string> BuildSkin(const std::filesystem::path& manifestPath) {
  const std::optional<std::vector<std::byte>> text = files::ReadWholeFileBytes(manifestPath.string());
  if (!text) return Fail("kcs: cannot read " + manifestPath.string());
  // Only a view: the bytes in text must stay alive while the manifest is parsed.
  const std::string_view chars(reinterpret_cast<const char*>(text->data()), text->size());
  Result<SkinManifest, std::string> manifest = ParseManifest(chars, manifestPath.string());
  if (!manifest) return Fail(manifest.error());

  // Brings the credits and colours with empty sections, which the loop then fills in slot order.
  skins::SkinImageFile image = manifest->skin;
  for (const SkinWindow window : skins::kSkinWindows) {
    const std::span<const SkinSlot> windowSlots = skins::SlotsOf(window);
    const std::vector<ManifestEntry>& entries = manifest->Section(window);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // The index into the slots is not checked here; it relies on ParseManifest accepting only
      // complete sections in their fixed order.
      Result<SkinPicture, std::string> picture = PictureOf(manifestPath, entries[i], windowSlots[i], manifest->scale);
      if (!picture) return Fail(picture.error());
      image.Section(window).push_back(std::move(*picture));
    }
  }
  Result<std::vector<std::byte>, std::string> bytes = skins::EncodeSkin(image);
  // An encoding error belongs to no single entry, so it gets the manifest's path without a line
  // number.
  if (!bytes) return Fail(manifestPath.string() + ": " + bytes.error());
  return bytes;
}

Result<DumpReport, std::string> DumpSkin(std::span<const std::byte> file, const std::filesystem::path& directory) {
  const files::MemorySource source(file);
  Result<skins::SkinImageFile, skins::SkinProblem> image = skins::DecodeSkin(source);
  if (!image) return Fail(image.error().message);
  std::error_code error;
  // A folder that already exists is no error, and with the error_code a failure is reported
  // instead of thrown.
  std::filesystem::create_directories(directory, error);
  if (error) return Fail("cannot make the folder " + directory.string() + ": " + error.message());

  DumpReport report;
  SkinManifest manifest;
  manifest.skin = *image;
  // Clears only the manifest's copy, since there the pictures live in the entries. The decoded
  // image keeps its sections for the loop and for the comparison at the end.
  manifest.skin.sections = {};
  manifest.scale = ScaleOf(*image);
  for (const SkinWindow window : skins::kSkinWindows) {
    const std::span<const SkinSlot> windowSlots = skins::SlotsOf(window);
    const std::vector<SkinPicture>& pictures = image->Section(window);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      ManifestEntry entry{std::string(windowSlots[i].control), pictures[i].left, pictures[i].top, {}, 0};
      // A borrowed picture gets no file; its empty picture name is what marks it as borrowed in
      // the manifest.
      if (!pictures[i].Borrows()) {
        // The window's key keeps equal control names of two windows apart, as in "output-Image1".
        const std::string stem = std::string(skins::WindowKey(window)) + "-" + entry.control;
        Result<std::string, std::string> name = WritePictureFile(pictures[i].bmp, directory, stem);
        if (!name) return Fail("the picture of " + skins::EntryName(window, entry.control) + " " + name.error());
        // The name comes from WritePictureFile, because only there is it settled whether the file
        // ends in .png or .bmp.
        entry.picture = *name;
        report.files.push_back(*name);
      }
      manifest.Section(window).push_back(std::move(entry));
    }
  }
  const std::string text = WriteManifest(manifest);
  const auto* data = reinterpret_cast<const std::byte*>(text.data());
  if (files::WriteWholeFile((directory / kDumpManifestName).string(), std::span(data, text.size())) != 0) {
    return Fail("cannot write " + (directory / kDumpManifestName).string());
  }
  report.files.push_back(kDumpManifestName);

  // Encodes the decoded image, not the files just written; WritePictureFile has already compared
  // each picture's bytes. A difference, in length too, or a failed encoding only adds a warning,
  // and the dump still succeeds.
  const Result<std::vector<std::byte>, std::string> again = skins::EncodeSkin(*image);
  if (!again || !std::equal(again->begin(), again->end(), file.begin(), file.end())) {
    report.warnings.push_back(
        "the file holds bytes that no field describes (reserved bytes or filler that are not zero, sections in "
        "another order or apart, a negative ImageLength, bytes behind the last section); kcs build lays the "
        "file out in its own way, so the rebuilt file will differ");
  }
  return report;
}

}  // namespace kuc::kcs
