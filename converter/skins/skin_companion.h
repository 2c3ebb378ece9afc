// A skin's companion drawn at twice the pixels: NAME@2x.kcs beside NAME.kcs, the same skin (the same
// colours, the same places, the same entries borrowing) with every picture exactly twice as wide and as
// high. On a screen of a device pixel ratio of 1.5 or more the windows paint the companion's pictures at
// that density; the skin chosen, stored and shown stays NAME.kcs. A companion that does not match is
// not used, and nothing is said about it: the skin itself is painted as on any screen.
//
// The check reads only the headers: the colours, each entry's place and length, and the width, height,
// bit count and compression of each picture's bitmap header (a few dozen bytes a picture); an
// uncompressed picture whose rows do not all lie within its entry does not match.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "converter/skins/skin_file.h"
#include "platform/base/bmp_header.h"
#include "platform/files/byte_source.h"
#include "platform/files/read_only_file.h"

namespace kuc::skins {

// The device pixel ratio from which a companion is painted.
inline constexpr double kCompanionPixelRatio = 1.5;
// How many of its pixels a companion's picture has for each pixel of the window, each way.
inline constexpr int kCompanionScale = 2;

// "C:\Skins\Blue.kcs" gives "C:\Skins\Blue@2x.kcs"; a path whose name does not end in ".kcs" (in any
// case) has no companion: empty.
std::string CompanionPath(const std::string& windowsPath);

// Whether a file name (no folder) is a companion's: NAME@2x.kcs, in any case, NAME not empty. A skin
// dialog does not list these: a companion is no skin to choose.
bool IsCompanionName(std::string_view fileName);

// The skin a path names when a companion is chosen: "C:\Skins\Blue@2x.kcs" gives "C:\Skins\Blue.kcs";
// any other path is its own skin and comes back as it stands.
std::string SkinPathOf(const std::string& windowsPath);

using bmp::BmpSize;
using bmp::PictureSize;

struct EntryShape {
  std::uint16_t left = 0;
  std::uint16_t top = 0;
  bool borrows = false;
  PictureSize size;  // zero for an entry that borrows
};

// What a companion must share with its skin, and the sizes of the pictures.
struct SkinShape {
  std::array<std::uint32_t, 6> colours{};
  std::array<std::vector<EntryShape>, 3> sections;  // by SkinWindow
};

// The shape of a skin, or nothing for a file that is not a whole skin of this release whose every picture
// starts with a bitmap header.
std::optional<SkinShape> ReadSkinShape(const files::ByteSource& file);

// Whether companion is skin drawn at twice the pixels.
bool IsCompanionOf(const SkinShape& companion, const SkinShape& skin);

// The companion to paint the skin at a Windows-form path from, opened, on a screen of the given device
// pixel ratio: nothing below kCompanionPixelRatio, when there is no companion beside the skin, when it
// cannot be opened, or when it is not the skin at twice the pixels.
std::optional<files::ReadOnlyFile> OpenMatchingCompanion(const std::string& skinPath, const files::ByteSource& skin,
                                                         double devicePixelRatio);

}  // namespace kuc::skins
