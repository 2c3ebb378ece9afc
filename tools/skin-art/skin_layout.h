// Where the skinned controls of the converter's three windows stand, as the windows place them: the
// pictures are drawn to fit these places, and the previews put them there.
#pragma once

#include <QColor>
#include <QRect>

namespace kuc::art::layout {

inline constexpr int kHeadHeight = 19;  // the title strip, and the inactive header that covers it

// Input window, 263 x 83.
inline constexpr QRect kInputWindow{0, 0, 263, 83};
inline constexpr QRect kQButton{4, 2, 20, 13};
inline constexpr QRect kMinButton{232, 3, 10, 12};
inline constexpr QRect kCButton{247, 2, 14, 13};
inline constexpr QRect kQuantity{8, 24, 97, 21};        // FSpinEdit1
inline constexpr QRect kUnitList{112, 24, 145, 21};     // ItemList
inline constexpr QRect kCategoryList{56, 56, 129, 21};  // CatList
inline constexpr QRect kConvert{192, 57, 64, 19};       // Button1

// Output window, 263 x 229.
inline constexpr QRect kOutputWindow{0, 0, 263, 229};
inline constexpr QRect kSentence{8, 24, 249, 33};     // Label1
inline constexpr QRect kResultList{8, 57, 231, 139};  // ListLab1
inline constexpr QRect kScrollBar{239, 57, 16, 138};
inline constexpr QRect kBack{192, 203, 64, 19};  // ColStyleSpeed2
inline constexpr int kLineHeight = 13;
inline constexpr int kIconLeft = 2;  // the copy icon's place in each row of the list
inline constexpr int kIconTop = 4;
inline constexpr int kValueColumn = 112;

// Preferences window, 344 x 233; the pages' controls stand relative to the page.
inline constexpr QRect kPrefWindow{0, 0, 344, 233};
inline constexpr QRect kPrefQButton{4, 2, 20, 13};
inline constexpr QRect kPrefCButton{328, 2, 14, 13};  // the output window's close button, borrowed
inline constexpr QRect kTabA{29, 20, 82, 20};
inline constexpr QRect kTabB{108, 20, 82, 20};
inline constexpr int kTabMargin = 3;  // the tabs overlap by three pixels: each keeps that much of ground
inline constexpr QRect kNotebook{9, 40, 327, 154};
inline constexpr QRect kHelp{128, 204, 64, 20};
inline constexpr QRect kSave{200, 205, 64, 19};
inline constexpr QRect kCancel{272, 205, 64, 19};
inline constexpr QRect kPathEdit{14, 19, 227, 17};    // Edit1 on General, Proxy on Advanced
inline constexpr QRect kSideButton{251, 17, 64, 19};  // SkinButton on General, Detect on Advanced
inline constexpr QRect kDownload{251, 113, 64, 19};
inline constexpr QRect kGroup1{4, 0, 319, 89};
inline constexpr QRect kGroup2{4, 96, 319, 53};
inline constexpr QRect kGroup3{4, 0, 319, 105};

// About window, 400 x 281.
inline constexpr QRect kAboutWindow{0, 0, 400, 281};
inline constexpr QRect kAboutOk{321, 49, 68, 24};
inline constexpr QRect kAboutWeb{321, 79, 67, 24};
inline constexpr QRect kAboutVersion{357, 156, 21, 13};

}  // namespace kuc::art::layout

namespace kuc::art::skin_colours {

// The colours product/skin/manifest.txt gives the default skin, for the previews (keep them the same).
inline constexpr QRgb kField = 0xFFFFFF;
inline constexpr QRgb kFieldText = 0x1B2633;
inline constexpr QRgb kLabelText = 0x22303F;
inline constexpr QRgb kListText = 0x1D5A91;
inline constexpr QRgb kGroupShadow = 0x9AACC1;
inline constexpr QRgb kGroupHiLite = 0xFFFFFF;

}  // namespace kuc::art::skin_colours
