/*
 * Finds and verifies the larger-scale skin that may stand beside a skin file.
 * OpenMatchingCompanion derives the companion's path from the skin's, reads a SkinShape from both
 * files, and hands over the opened companion only when IsCompanionOf finds that they match. A
 * shape holds colours, entry positions and picture sizes, taken from headers without decoding
 * pixels. A failure along the way gives an empty optional rather than a message.
 */
#include "converter/skins/skin_companion.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "converter/skins/skin_sections.h"
#include "platform/base/bmp_header.h"
#include "platform/base/byte_fields.h"

namespace kuc::skins {
namespace {

constexpr std::string_view kExtension = ".kcs";
constexpr std::string_view kCompanionEnd = "@2x.kcs";

// The end must be given in lower case, because only the text's characters are lowered: "Blue.KCS"
// matches ".kcs". The length test runs first so that the iterator never moves before the text's
// start.
bool EndsWithoutCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - static_cast<long>(end.size()),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Walks the window's slots in file order. Each entry is a header with left, top and picture
// length, followed by that many bytes, so one bad length would misplace all later entries; the
// whole section is therefore refused.
std::optional<std::vector<EntryShape>> ReadSectionShape(const files::ByteSource& file, SkinWindow window,
                                                        std::uint64_t offset) {
  std::vector<EntryShape> entries;
  std::uint64_t position = offset;
  for (const SkinSlot& slot : SlotsOf(window)) {
    std::array<std::byte, kEntryHeaderSize> head{};
    if (file.ReadAt(position, head) != head.size()) return std::nullopt;
    EntryShape entry{fields::Uint16(head, 0), fields::Uint16(head, 2), false, {}};
    const std::int32_t length = fields::Int32(head, 4);
    position += kEntryHeaderSize;
    if (length <= 0) {
      if (!slot.borrows) return std::nullopt;
      entry.borrows = true;
    } else {
      // The min keeps the unsigned subtraction from wrapping when position is past the end. With
      // 1000 bytes in the file and position 990, a length of 20 exceeds the 10 left and is
      // refused.
      if (static_cast<std::uint64_t>(length) > file.Size() - std::min(file.Size(), position)) return std::nullopt;
      std::array<std::byte, bmp::kHeadBytes> picture{};
      const std::size_t got = file.ReadAt(
          position, std::span(picture).first(std::min<std::size_t>(picture.size(), static_cast<std::size_t>(length))));
      const std::optional<PictureSize> size = bmp::BmpSize(std::span(picture).first(got));
      // The bytes read may be only the picture's head, so the entry's full length is passed along
      // as well.
      if (!size || !bmp::HoldsItsRows(std::span(picture).first(got), static_cast<std::uint64_t>(length), *size)) {
        return std::nullopt;
      }
      entry.size = *size;
      position += static_cast<std::uint64_t>(length);
    }
    entries.push_back(entry);
  }
  return entries;
}

// Positions must be equal, while sizes must be exactly kCompanionScale times larger: at a scale of
// 2, a 30 x 20 picture needs 60 x 40. The 64-bit products keep a huge size from overflowing.
bool Doubles(const EntryShape& companion, const EntryShape& entry) {
  return companion.left == entry.left && companion.top == entry.top && companion.borrows == entry.borrows &&
         std::int64_t{companion.size.width} == std::int64_t{kCompanionScale} * entry.size.width &&
         std::int64_t{companion.size.height} == std::int64_t{kCompanionScale} * entry.size.height;
}

}  // namespace

std::string CompanionPath(const std::string& windowsPath) {
  // Leaves at least one character before the extension, which keeps the stem - 1 index below in
  // range.
  if (windowsPath.size() <= kExtension.size()) return {};
  const std::size_t stem = windowsPath.size() - kExtension.size();
  const bool isSkinFile = EndsWithoutCase(windowsPath, kExtension);
  if (!isSkinFile || windowsPath[stem - 1] == '\\' || windowsPath[stem - 1] == '/') return {};
  return windowsPath.substr(0, stem) + "@2x" + windowsPath.substr(stem);
}

bool IsCompanionName(std::string_view fileName) {
  return fileName.size() > kCompanionEnd.size() && EndsWithoutCase(fileName, kCompanionEnd);
}

std::string SkinPathOf(const std::string& windowsPath) {
  const std::size_t slash = windowsPath.find_last_of("\\/");
  // The folder is left out of the test, so "skins\@2x.kcs", with nothing before the mark, is not
  // taken for a companion.
  const std::string_view name = std::string_view(windowsPath).substr(slash == std::string::npos ? 0 : slash + 1);
  if (!IsCompanionName(name)) return windowsPath;
  const std::size_t stem = windowsPath.size() - kCompanionEnd.size();
  return windowsPath.substr(0, stem) + windowsPath.substr(stem + kCompanionEnd.size() - kExtension.size());
}

std::optional<SkinShape> ReadSkinShape(const files::ByteSource& file) {
  if (!ReadSkinCredits(file)) return std::nullopt;
  SkinReader reader(file);
  const Result<SkinColours, SkinProblem> colours = reader.Colours();
  if (!colours) return std::nullopt;
  SkinShape shape;
  shape.colours = {colours->field,    colours->fieldText,   colours->labelText,
                   colours->listText, colours->groupShadow, colours->groupHiLite};
  // Indexed by SkinWindow value in the loop below, so the order here must follow that enum.
  const std::array<std::int64_t, 3> offsets = {static_cast<std::int64_t>(kInputSectionOffset), colours->outputSection,
                                               colours->prefSection};
  for (const SkinWindow window : {SkinWindow::Input, SkinWindow::Output, SkinWindow::Preferences}) {
    const std::int64_t offset = offsets[static_cast<std::size_t>(window)];
    // Refuses an offset before the input section, including a negative one, which the cast to
    // unsigned would turn into a huge position.
    if (offset < static_cast<std::int64_t>(kInputSectionOffset)) return std::nullopt;
    std::optional<std::vector<EntryShape>> section = ReadSectionShape(file, window, static_cast<std::uint64_t>(offset));
    if (!section) return std::nullopt;
    shape.sections[static_cast<std::size_t>(window)] = std::move(*section);
  }
  return shape;
}

bool IsCompanionOf(const SkinShape& companion, const SkinShape& skin) {
  if (companion.colours != skin.colours) return false;
  for (std::size_t window = 0; window < skin.sections.size(); ++window) {
    const std::vector<EntryShape>& ours = companion.sections[window];
    const std::vector<EntryShape>& theirs = skin.sections[window];
    // Equal counts keep theirs[i] in range in the loop below.
    if (ours.size() != theirs.size()) return false;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      if (!Doubles(ours[i], theirs[i])) return false;
    }
  }
  return true;
}

std::optional<files::ReadOnlyFile> OpenMatchingCompanion(const std::string& skinPath, const files::ByteSource& skin,
                                                         double devicePixelRatio) {
  // The cheap tests come first, so the two shapes are read only when a companion exists and the
  // display calls for it.
  if (devicePixelRatio < kCompanionPixelRatio) return std::nullopt;
  const std::string path = CompanionPath(skinPath);
  if (path.empty() || !files::FileExists(path)) return std::nullopt;
  Result<files::ReadOnlyFile, std::string> companion = files::ReadOnlyFile::Open(path);
  if (!companion) return std::nullopt;
  const std::optional<SkinShape> ours = ReadSkinShape(*companion);
  const std::optional<SkinShape> theirs = ReadSkinShape(skin);
  if (!ours || !theirs || !IsCompanionOf(*ours, *theirs)) return std::nullopt;
  // Hands back the very file that was checked, still open, so the path is not opened a second
  // time.
  return std::move(*companion);
}

}  // namespace kuc::skins
