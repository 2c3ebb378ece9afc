// The product's files on the medium and in the installed folder, in installation order, with the amount
// both progress bars advance for each (together 652).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "kuc/maker.h"

namespace kuc::installer {

struct FileRow {
  std::string_view sourceName;     // in the installer's folder; compressed except the licence text
  std::string_view installedName;  // in the destination folder
  int weight;
};

// The eight rows of the product are followed by the other shipped skins, the dark "Kavrin Night" and the
// companions of both skins at twice the pixels (compressed as the default skin is), and, in a build that
// ships the maker's key for signed updates, by the key (copied plain as the licence is). These weigh
// nothing, so that the bars keep their totals and move as they do for the eight.
inline constexpr std::array<FileRow, 12> kAllFileRows{{
    {"Kavrin_UC.hl_", "Kavrin_UC.hlp", 140},
    {"Kavrin_UC.ex_", "Kavrin_UC.exe", 278},
    {"License.txt", "License.txt", 4},
    {"Register.tx_", "Register.txt", 2},
    {"Breva_reg.ex_", "Breva_reg.exe", 34},
    {"Default.kc_", "Default.kcs", 62},
    {"Datafile.kc_", "Datafile.kcd", 3},
    {"Remover.ex_", "Remover.exe", 129},
    {"night.kc_", "night.kcs", 0},
    {"default@2x.kc_", "default@2x.kcs", 0},
    {"night@2x.kc_", "night@2x.kcs", 0},
    {"update.pub", "update.pub", 0},
}};
// The key is the last row: a build that does not ship it installs the rows before it.
static_assert(kAllFileRows.back().installedName == "update.pub");
inline constexpr std::span<const FileRow> kFileTable(kAllFileRows.data(),
                                                     kAllFileRows.size() - (maker::kShipsUpdateKey ? 0 : 1));

// The overall bar: 50 for the folder step, 652 for the files, 100 for the icon and registration steps.
inline constexpr int kOverallMaximum = 802;
inline constexpr int kFolderStepWeight = 50;
inline constexpr int kFilesWeight = 652;
inline constexpr int kConfiguringMaximum = 100;
inline constexpr int kIconFailureAdvance = 65;

// Whether an installed file is one of the suite's programs, which must stay runnable.
bool IsProgram(std::string_view installedName);

}  // namespace kuc::installer
