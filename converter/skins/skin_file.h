// The skin file (.kcs): its layout, the check that decides whether a file is a usable skin (with the
// credits text built from it), and the reading of its colours and image entries.
//
//   header   "KucSkn" (6), version "1b" (2, big-endian), name (100), author (100), e-mail (150),
//            reserved (500), six colours at 858..881, the output and preferences sections' offsets at 882
//            and 886; the input window's section begins at 890
//   entry    Left (uint16), Top (uint16), ImageLength (int32), then ImageLength bytes of a BMP file;
//            an ImageLength of 0 or less borrows the picture of another window's control
//
// Numbers are little-endian; a colour is 0x00BBGGRR. Texts are Windows-1252.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/files/byte_source.h"

namespace kuc::skins {

inline constexpr std::string_view kSkinMagic = "KucSkn";
inline constexpr std::uint16_t kSkinVersion = 0x3162;  // "1b"
inline constexpr std::size_t kNameOffset = 8;
inline constexpr std::size_t kAuthorOffset = 108;
inline constexpr std::size_t kEMailOffset = 208;
inline constexpr std::size_t kNameWidth = 100;
inline constexpr std::size_t kAuthorWidth = 100;
inline constexpr std::size_t kEMailWidth = 150;
inline constexpr std::size_t kFieldColorOffset = 858;
inline constexpr std::size_t kLabelTextColorOffset = 866;
inline constexpr std::size_t kOutputSectionField = 882;
inline constexpr std::size_t kPrefSectionField = 886;
inline constexpr std::size_t kInputSectionOffset = 890;
inline constexpr std::size_t kEntryHeaderSize = 8;

enum class SkinError {
  NotASkin,
  LaterSkin,
  OlderSkin,
  OpenFailed,  // the system's message
  Damaged,     // the file ends inside a field or entry, or an entry has no picture where one is needed
};

struct SkinProblem {
  SkinError kind;
  std::string message;  // the text the window shows, Windows-1252
};

SkinProblem MakeSkinProblem(SkinError kind, std::string_view detail = {});

// The credits of a usable skin: "Name : ...", "Author : ...", "E-Mail : ...", each line ended by a line
// feed and a carriage return (in that order); or NotASkin, LaterSkin or OlderSkin.
Result<std::string, SkinProblem> ReadSkinCredits(const std::string& windowsPath);
Result<std::string, SkinProblem> ReadSkinCredits(const files::ByteSource& file);

struct SkinColours {
  std::uint32_t field = 0;
  std::uint32_t fieldText = 0;
  std::uint32_t labelText = 0;
  std::uint32_t listText = 0;
  std::uint32_t groupShadow = 0;
  std::uint32_t groupHiLite = 0;
  std::int32_t outputSection = 0;
  std::int32_t prefSection = 0;
};

struct SkinEntry {
  std::uint16_t left = 0;
  std::uint16_t top = 0;
  std::int32_t imageLength = 0;
  std::vector<std::byte> image;  // the BMP file; empty when the entry borrows (imageLength <= 0)
  // Instead of image, for an entry read in place from a source held in memory: a view of the BMP file in
  // the source's bytes, valid while the source lives.
  std::span<const std::byte> held;

  std::span<const std::byte> Bmp() const { return held.empty() ? std::span<const std::byte>(image) : held; }
};

// Reads a skin's colours and image entries in order, never beyond the end of the file: a field or entry
// that the file holds only in part is Damaged.
class SkinReader {
 public:
  explicit SkinReader(const files::ByteSource& file) : file_(file) {}

  Result<SkinColours, SkinProblem> Colours() const;
  void Seek(std::uint64_t position) { position_ = position; }
  std::uint64_t Position() const { return position_; }
  // The entry at the current position; the position moves behind it. what names the control in a
  // Damaged message ("the output window's close button").
  // In place, a source held in memory gives a view of its picture bytes (SkinEntry::held), not a copy.
  Result<SkinEntry, SkinProblem> NextEntry(std::string_view what, bool inPlace = false);

 private:
  const files::ByteSource& file_;
  std::uint64_t position_ = kInputSectionOffset;
};

}  // namespace kuc::skins
