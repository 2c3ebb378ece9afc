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

// The eighth row is followed, in a build that ships the maker's key for signed updates, by the key: copied
// plain as the licence is, and weighing nothing, so that the bars move as they do without it.
inline constexpr std::array<FileRow, 9> kAllFileRows{{
    {"Kavrin_UC.hl_", "Kavrin_UC.hlp", 140},
    {"Kavrin_UC.ex_", "Kavrin_UC.exe", 278},
    {"License.txt", "License.txt", 4},
    {"Register.tx_", "Register.txt", 2},
    {"Breva_reg.ex_", "Breva_reg.exe", 34},
    {"Default.kc_", "Default.kcs", 62},
    {"Datafile.kc_", "Datafile.kcd", 3},
    {"Remover.ex_", "Remover.exe", 129},
    {"update.pub", "update.pub", 0},
}};
inline constexpr std::span<const FileRow> kFileTable(kAllFileRows.data(), maker::kShipsUpdateKey ? 9 : 8);

// The overall bar: 50 for the folder step, 652 for the files, 100 for the icon and registration steps.
inline constexpr int kOverallMaximum = 802;
inline constexpr int kFolderStepWeight = 50;
inline constexpr int kFilesWeight = 652;
inline constexpr int kConfiguringMaximum = 100;
inline constexpr int kIconFailureAdvance = 65;

// Whether an installed file is one of the suite's programs, which must stay runnable.
bool IsProgram(std::string_view installedName);

}  // namespace kuc::installer
