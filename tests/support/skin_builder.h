// Small skin files for tests: solid-colour pictures of chosen sizes, each entry replaceable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kuc::test {

struct TestSkinEntry {
  std::uint16_t left = 0;
  std::uint16_t top = 0;
  int width = 0;
  int height = 0;
  std::uint32_t colour = 0x00808080;                          // 0x00BBGGRR
  std::optional<std::int32_t> lengthOverride = std::nullopt;  // an ImageLength written as given, with no picture
};

struct TestSkin {
  std::string name = "Test skin";
  std::uint32_t fieldColour = 0x00FFFFFF, fieldTextColour = 0, labelTextColour = 0x00000080,
                listTextColour = 0x00800000, groupShadow = 0x00800000, groupHiLite = 0x00FFFFFF;
  std::vector<TestSkinEntry> input, output, preferences;
};

// A skin whose entries have the sizes and places of the windows' controls, each picture of its own
// colour; the preferences window's QButton and CButton borrow the output window's.
TestSkin StandardTestSkin();

// The file's bytes: header, the input section at 890, then the output and preferences sections.
std::vector<std::byte> SkinBytes(const TestSkin& skin);

}  // namespace kuc::test
