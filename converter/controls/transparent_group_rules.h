// The group box's etched frame, without the control: six pen paths in two colours, each segment drawn
// from its start up to but not including its end. h is the height of the text "0" in the control's font,
// tw the caption's width, W and H the control's size. For a 319 x 89 box and a text height of 13, the top
// lines lie at y = 5 (shadow) and 6 (highlight), the bottom lines at y = 87 and 88.
#pragma once

#include <array>
#include <vector>

namespace kuc::controls {

struct FramePoint {
  int x, y;
};
struct FramePath {
  bool hiLite;  // drawn in the highlight colour, else the shadow colour
  std::vector<FramePoint> points;
};

inline std::array<FramePath, 6> FramePaths(int h, int tw, int W, int H) {
  return {{
      {true, {{1, H - 3}, {1, h - 7}, {10, h - 7}}},
      {true, {{tw + 14, h - 7}, {W - 2, h - 7}}},
      {true, {{W - 1, h - 7}, {W - 1, H - 1}, {0, H - 1}}},
      {false, {{0, H - 2}, {0, h - 8}, {10, h - 8}}},
      {false, {{tw + 14, h - 8}, {W - 1, h - 8}}},
      {false, {{W - 2, h - 6}, {W - 2, H - 2}, {1, H - 2}}},
  }};
}

}  // namespace kuc::controls
