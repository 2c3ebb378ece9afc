// The borderless windows' frame rules, without the windows: the header zones of the inactive header and
// the place of the window menu.
//
// While the program is inactive the grey header covers the three header buttons, so a press on it is
// tested against their zones: close when 248 < x < 259 and 2 < y < 13, minimise when 231 < x < 242 and
// 2 < y < 13, the menu when 6 < x < 23 and 2 < y < 16. (250, 5) closes, (240, 5) minimises, (10, 14)
// opens the menu and (245, 5) does nothing.
#pragma once

#include <vector>

namespace kuc::windows {

enum class HeaderZone { Close, Minimise, Menu };

// The zones a press at (x, y) of the grey header falls in, in the order they are tested.
inline std::vector<HeaderZone> HeaderZonesAt(int x, int y) {
  std::vector<HeaderZone> zones;
  if (x > 248 && x < 259 && y > 2 && y < 13) zones.push_back(HeaderZone::Close);
  if (x > 231 && x < 242 && y > 2 && y < 13) zones.push_back(HeaderZone::Minimise);
  if (x > 6 && x < 23 && y > 2 && y < 16) zones.push_back(HeaderZone::Menu);
  return zones;
}

// Drag state of one window.
enum class DragState { Idle, Armed, Dragging };

}  // namespace kuc::windows
