// The words of the About picture (Windows-1252): what the artwork draws on it (tools/skin-art paints the
// picture from them) and what a screen reader reads of it, where each stands on the 400 x 281 picture.
//
//   Kavrin                        name, at 104,56 (its baseline); the kind below it at 104,83
//   Unit Converter
//   Every quantity, in every ...  the tagline at 24,119
//   PROGRAM AND ARTWORK           each credit's role (drawn in capitals) at 24,top, who at 24,top+14
//   Brevane New Media
//   Copyright (c) ...             the notices from 24,230, a line every 12 pixels
#pragma once

namespace kuc::resources::about {

inline constexpr const char* kName = "Kavrin";
inline constexpr const char* kKind = "Unit Converter";
inline constexpr const char* kTagline = "Every quantity, in every unit of its kind.";

struct Credit {
  const char* role;
  const char* who;
  int top;  // the baseline of the role's line
};
inline constexpr Credit kCredits[] = {
    {"Program and artwork", "Brevane New Media", 150},
    {"Conversion data", "Brevane New Media, checked against GNU units", 186},
};

inline constexpr const char* kNotices[] = {
    "Copyright \xA9 Brevane New Media. All rights reserved.",
    "Provided as it is, without warranty of any kind.",
    "Rates change: check a result before you rely on it.",
    "Download newer conversion data from the Preferences window.",
};
inline constexpr int kNoticesTop = 230;  // the first notice's baseline
inline constexpr int kNoticeStep = 12;

}  // namespace kuc::resources::about
