// The quantity's limits, as a unit's MinValue and MaxValue give them (the quantity field holds its value
// to them, and kuc refuses a quantity beyond them).
//
// Clamp: equal limits mean no limit; otherwise values are held one inside each limit, and a limit of
// exactly 0 is no limit on its side. With -16777200 and 16777200 the field holds -16777199 to 16777199;
// with 0 and 100, -5 stays -5 and 150 becomes 99.
#pragma once

namespace kuc::data {

inline double Clamp(double value, double minValue, double maxValue) {
  if (maxValue == minValue) return value;
  if (value < minValue + 1 && minValue != 0) return minValue + 1;
  if (value > maxValue - 1 && maxValue != 0) return maxValue - 1;
  return value;
}

}  // namespace kuc::data
