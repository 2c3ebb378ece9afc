/*
 * Reads a skin manifest into a SkinManifest and writes one back as text. ManifestParser takes a
 * line at a time: keys come first, and from the first section header on, lines are entries that
 * must follow the order of the window's slots. Completeness is checked when a section is left and
 * again at the end. The key tables serve the reading, the check for missing keys and the writing,
 * so a key added there takes part in all three.
 */
#include "tools/kcs/manifest.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <set>

#include "tools/source_tokens/source_tokens.h"

namespace kuc::kcs {
namespace {

using skins::SkinImageFile;
using skins::SkinSlot;
using skins::SkinWindow;

// The member pointer lets one loop fill or write different fields of the skin. A value may have at
// most width - 1 bytes.
struct TextKey {
  std::string_view name;
  std::string SkinImageFile::*field;
  std::size_t width;
};

// The order here is the order in which WriteManifest writes the keys and CheckComplete looks for
// them.
constexpr std::array<TextKey, 3> kTextKeys = {{
    {"Name", &SkinImageFile::name, skins::kNameWidth},
    {"Author", &SkinImageFile::author, skins::kAuthorWidth},
    {"AuthorEMail", &SkinImageFile::eMail, skins::kEMailWidth},
}};

struct ColourKey {
  std::string_view name;
  std::uint32_t SkinImageFile::*field;
};

constexpr std::array<ColourKey, 6> kColourKeys = {{
    {"FieldColor", &SkinImageFile::fieldColor},
    {"FieldTextColor", &SkinImageFile::fieldTextColor},
    {"LabelTextColor", &SkinImageFile::labelTextColor},
    {"ListTextColor", &SkinImageFile::listTextColor},
    {"GroupShadowColor", &SkinImageFile::groupShadowColor},
    {"GroupHiLiteColor", &SkinImageFile::groupHiLiteColor},
}};

// Has this meaning only without quotes; "borrow" in quotes is a picture file of that name.
constexpr std::string_view kBorrow = "borrow";

// All of the digits must be read, so "12G4" gives nothing, as does an empty text. std::from_chars
// accepts no sign and no 0x here, so callers cut the prefix off first.
std::optional<std::uint32_t> HexOf(std::string_view digits) {
  std::uint32_t value = 0;
  const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (read.ec != std::errc() || read.ptr != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// "#RRGGBB" becomes 0x00BBGGRR; "0xHHHHHHHH" is taken as it stands.
std::optional<std::uint32_t> ColourOf(const tools::Token& token) {
  if (token.quoted) return std::nullopt;
  const std::string& text = token.text;
  if (text.size() == 7 && text[0] == '#') {
    const std::optional<std::uint32_t> rgb = HexOf(std::string_view(text).substr(1));
    if (!rgb) return std::nullopt;
    // Red and blue change places and green stays: "#102030" is read as 0x102030 and becomes 0x10 |
    // 0x2000 | 0x300000, that is 0x00302010.
    return ((*rgb >> 16) & 0xFF) | (*rgb & 0xFF00) | ((*rgb & 0xFF) << 16);
  }
  // This form can also set the top byte, for which "#RRGGBB" has no digits.
  if (text.size() == 10 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return HexOf(std::string_view(text).substr(2));
  }
  return std::nullopt;
}

// The 16-bit type sets the range: 65536 is out of range, and "-1" fails because an unsigned number
// takes no minus sign.
std::optional<std::uint16_t> CoordinateOf(const tools::Token& token) {
  std::uint16_t value = 0;
  const char* end = token.text.data() + token.text.size();
  const auto read = std::from_chars(token.text.data(), end, value);
  if (token.quoted || read.ec != std::errc() || read.ptr != end) return std::nullopt;
  return value;
}

// The whole token must match, brackets and case included.
std::optional<SkinWindow> WindowOfHeader(std::string_view text) {
  for (const SkinWindow window : skins::kSkinWindows) {
    if (text == "[" + std::string(skins::WindowKey(window)) + "]") return window;
  }
  return std::nullopt;
}

class ManifestParser {
 public:
  explicit ManifestParser(std::string_view fileName) : fileName_(fileName) {}

  Result<SkinManifest, std::string> Parse(std::string_view text) {
    int lineNumber = 0;
    for (std::size_t start = 0; start <= text.size();) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      line_ = ++lineNumber;
      if (std::optional<std::string> error = Statement(text.substr(start, end - start))) {
        return Fail(std::string(fileName_) + ":" + std::to_string(line_) + ": " + *error);
      }
      start = end + 1;
    }
    // Something missing has no line of its own, so this error names the file alone.
    if (std::optional<std::string> error = CheckComplete()) return Fail(std::string(fileName_) + ": " + *error);
    return std::move(manifest_);
  }

 private:
  std::optional<std::string> Statement(std::string_view line) {
    // A colour such as #102030 begins with the comment sign, so "#" may not start a comment just
    // anywhere, as it does in the data source.
    Result<std::vector<tools::Token>, std::string> tokens = Tokenize(line, tools::Comments::AtStartOrBeforeBlank);
    if (!tokens) return tokens.error();
    if (tokens->empty()) return std::nullopt;
    const tools::Token& first = tokens->front();
    if (first.quoted) return "a line begins with a key or a control's name, not a string";
    if (first.text.starts_with("[")) return SectionHeader(*tokens);
    // Once a section is open there is no way back to the keys: a later key is read as an entry and
    // refused.
    if (section_) return Entry(*tokens);
    return HeaderKey(*tokens);
  }

  std::optional<std::string> SectionHeader(const std::vector<tools::Token>& tokens) {
    const std::optional<SkinWindow> window = WindowOfHeader(tokens.front().text);
    if (tokens.size() != 1 || !window) return "a section is [input], [output] or [preferences]";
    // Must run before section_ changes, since it judges the section being left. Sections may come
    // in any order, but each of them once.
    if (std::optional<std::string> error = CheckSectionComplete()) return error;
    if (!sectionsSeen_.insert(*window).second) return tokens.front().text + " is repeated";
    section_ = window;
    return std::nullopt;
  }

  std::optional<std::string> HeaderKey(const std::vector<tools::Token>& tokens) {
    const std::string& key = tokens.front().text;
    // insert reports whether the key was new, which finds a repetition before the value is looked
    // at.
    if (!keysSeen_.insert(key).second) return key + " is repeated";
    for (const TextKey& text : kTextKeys) {
      if (key != text.name) continue;
      if (tokens.size() != 2 || !tokens[1].quoted) return key + " takes one string";
      Result<std::string, std::string> value = tools::Cp1252Of(tokens[1]);
      if (!value) return value.error();
      // Counted after the conversion: an accented letter takes one byte here but two in UTF-8.
      if (value->size() > text.width - 1) {
        return key + " is at most " + std::to_string(text.width - 1) + " bytes in Windows-1252";
      }
      manifest_.skin.*text.field = std::move(*value);
      return std::nullopt;
    }
    for (const ColourKey& colour : kColourKeys) {
      if (key != colour.name) continue;
      const std::optional<std::uint32_t> value = tokens.size() == 2 ? ColourOf(tokens[1]) : std::nullopt;
      if (!value) return key + " takes one colour, #RRGGBB or 0xHHHHHHHH";
      manifest_.skin.*colour.field = *value;
      return std::nullopt;
    }
    // Optional, unlike the keys in the tables: CheckComplete does not ask for it, and
    // WriteManifest leaves it out when it is 1.
    if (key == "Scale") {
      if (tokens.size() != 2 || tokens[1].quoted || (tokens[1].text != "1" && tokens[1].text != "2")) {
        return "Scale takes 1, or 2 for a companion drawn at twice the pixels";
      }
      manifest_.scale = tokens[1].text == "2" ? 2 : 1;
      return std::nullopt;
    }
    // The key was entered before it was known to exist; taking it out keeps keysSeen_ to known
    // keys.
    keysSeen_.erase(key);
    return "unknown key " + key + " (the entries of the pictures stand in the sections behind the keys)";
  }

  // The number of entries read so far is the index of the slot that is due, so entries need no
  // search but must come in the order of the slots.
  std::optional<std::string> Entry(const std::vector<tools::Token>& tokens) {
    const std::span<const SkinSlot> slots = skins::SlotsOf(*section_);
    std::vector<ManifestEntry>& entries = manifest_.Section(*section_);
    const std::string& control = tokens.front().text;
    // Has to come before slots is indexed below, as a full section has no next slot.
    if (entries.size() == slots.size())
      return "the section already holds all its entries; " + control + " is one too many";
    const SkinSlot& slot = slots[entries.size()];
    if (control != slot.control) {
      return "the entry of " + std::string(slot.control) + " (" + std::string(slot.picture) + ") stands here, not " +
             control;
    }
    if (tokens.size() != 4) return control + " takes its left, its top and a picture file or borrow";
    const std::optional<std::uint16_t> left = CoordinateOf(tokens[1]);
    const std::optional<std::uint16_t> top = CoordinateOf(tokens[2]);
    if (!left || !top) return "left and top are whole numbers from 0 to 65535";
    ManifestEntry entry{control, *left, *top, tokens[3].text, line_};
    if (!tokens[3].quoted && tokens[3].text == kBorrow) {
      if (!slot.borrows) return skins::EntryName(*section_, control) + " cannot borrow its picture";
      // An empty picture means a borrowed one from here on, and PictureText relies on it. That is
      // why an empty file name is refused below.
      entry.picture.clear();
    } else if (entry.picture.empty()) {
      return "a picture file has a name";
    }
    entries.push_back(std::move(entry));
    return std::nullopt;
  }

  std::optional<std::string> CheckSectionComplete() const {
    if (!section_) return std::nullopt;
    const std::span<const SkinSlot> slots = skins::SlotsOf(*section_);
    const std::size_t count = manifest_.Section(*section_).size();
    if (count == slots.size()) return std::nullopt;
    // Entries fill the slots from the front, so their count is the index of the first slot still
    // lacking one. Entry stops at the last slot, so that index exists here.
    return "the [" + std::string(skins::WindowKey(*section_)) + "] section lacks the entry of " +
           std::string(slots[count].control) + " (" + std::string(slots[count].picture) + ")";
  }

  std::optional<std::string> CheckComplete() const {
    for (const TextKey& text : kTextKeys) {
      if (!keysSeen_.contains(std::string(text.name))) return "the key " + std::string(text.name) + " is missing";
    }
    for (const ColourKey& colour : kColourKeys) {
      if (!keysSeen_.contains(std::string(colour.name))) return "the key " + std::string(colour.name) + " is missing";
    }
    // The last section has no header after it that would have checked it.
    if (std::optional<std::string> error = CheckSectionComplete()) return error;
    for (const SkinWindow window : skins::kSkinWindows) {
      if (!sectionsSeen_.contains(window))
        return "the section [" + std::string(skins::WindowKey(window)) + "] is missing";
    }
    return std::nullopt;
  }

  std::string_view fileName_;
  int line_ = 0;
  // Empty while the keys are read, then the window whose entries are being read.
  std::optional<SkinWindow> section_;
  std::set<std::string> keysSeen_;
  std::set<SkinWindow> sectionsSeen_;
  SkinManifest manifest_;
};

// Fills up with blanks to form columns; a longer text is left whole.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// The reverse of what Entry reads. A name is quoted if it holds a character that would split or
// alter the token, begins like a section header, or is the word borrow itself.
std::string PictureText(const ManifestEntry& entry) {
  if (entry.picture.empty()) return std::string(kBorrow);
  const bool bare = entry.picture != kBorrow && entry.picture.find_first_of(" \t\"#\\") == std::string::npos &&
                    !entry.picture.starts_with("[");
  return bare ? entry.picture : tools::QuotedUtf8(entry.picture);
}

}  // namespace

Result<SkinManifest, std::string> ParseManifest(std::string_view text, std::string_view fileName) {
  return ManifestParser(fileName).Parse(text);
}

// The reverse of ColourOf: 0x00302010 gives "#102030". With a nonzero top byte the long form is
// used, as the short one would lose it.
std::string ColourText(std::uint32_t colour) {
  char text[16];
  if ((colour >> 24) == 0) {
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  } else {
    std::snprintf(text, sizeof text, "0x%08X", colour);
  }
  return text;
}

std::string WriteManifest(const SkinManifest& manifest) {
  std::string text = "# A Kavrin Unit Converter skin, as kcs dump writes it; kcs build packs it again.\n";
  // The longest key has 16 letters, so a width of 18 leaves at least two blanks before the value.
  for (const TextKey& key : kTextKeys)
    text += Padded(std::string(key.name), 18) + tools::Quoted(manifest.skin.*key.field) + "\n";
  text += "\n";
  for (const ColourKey& key : kColourKeys)
    text += Padded(std::string(key.name), 18) + ColourText(manifest.skin.*key.field) + "\n";
  // Must stand before the first section, behind which the parser would take it for an entry.
  if (manifest.scale != 1) text += Padded("Scale", 18) + std::to_string(manifest.scale) + "\n";
  for (const SkinWindow window : skins::kSkinWindows) {
    text += "\n[" + std::string(skins::WindowKey(window)) + "]\n";
    for (const ManifestEntry& entry : manifest.Section(window)) {
      char place[32];
      std::snprintf(place, sizeof place, "%5u %5u  ", static_cast<unsigned>(entry.left),
                    static_cast<unsigned>(entry.top));
      text += Padded(entry.control, 15) + place + PictureText(entry) + "\n";
    }
  }
  return text;
}

}  // namespace kuc::kcs
