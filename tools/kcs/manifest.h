// The skin manifest: the readable description of a skin that kcs build packs into a .kcs file and kcs
// dump writes back (tools/kcs/README.md gives its syntax).
//
//   Name "Kavrin Blue"            # the credits, in the file's header
//   FieldColor #FFFFFF            # the six colours, #RRGGBB
//   Scale 2                       # optional: a skin's @2x companion
//   [output]                      # a window's section, its entries in their fixed order:
//   Image1    0   0  output-Image1.png      control, Left, Top, picture file
//   QButton   4   2  borrow                 or borrow, where the window may borrow the picture
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "converter/skins/skin_image.h"
#include "platform/base/result.h"

namespace kuc::kcs {

struct ManifestEntry {
  std::string control;
  std::uint16_t left = 0;
  std::uint16_t top = 0;
  std::string picture;  // the picture file, UTF-8, relative to the manifest's folder; empty: borrow
  int line = 0;
};

struct SkinManifest {
  skins::SkinImageFile skin;  // the credits and colours; its sections stay empty
  int scale = 1;              // "Scale 2": a companion drawn at twice the pixels, its backgrounds twice the size
  std::array<std::vector<ManifestEntry>, 3> sections;  // by skins::SkinWindow

  std::vector<ManifestEntry>& Section(skins::SkinWindow window) { return sections[static_cast<std::size_t>(window)]; }
  const std::vector<ManifestEntry>& Section(skins::SkinWindow window) const {
    return sections[static_cast<std::size_t>(window)];
  }
};

// Parses and checks a manifest: every header key once, the three sections once each, their entries
// complete and in order, borrow only where the window may borrow. An error reads "FILE:LINE: message".
// The picture files are not opened here.
Result<SkinManifest, std::string> ParseManifest(std::string_view text, std::string_view fileName);

// The manifest text of a skin (ParseManifest reads it back to the same skin).
std::string WriteManifest(const SkinManifest& manifest);

// "#RRGGBB" for a plain colour (0x00BBGGRR in the file), "0xHHHHHHHH" for any other value.
std::string ColourText(std::uint32_t colour);

}  // namespace kuc::kcs
