/*
 * Picks a popup's starting place from those still up, after dropping the expired ones.
 */
#include "level/popup_stack.h"

#include <algorithm>
#include <cmath>

namespace borvak {

Vec2 PopupStack::Place(Vec2 at, double now) {
  std::erase_if(_up, [now](const Shown& s) { return now - s.since >= LIFETIME; });
  _heights.clear();
  for (const Shown& s : _up)
    if (std::abs(s.at.x - at.x) < NEAR_X) _heights.push_back(s.at.y + RISE_SPEED * static_cast<float>(now - s.since));
  // Read before the sort, while the heights are still ordered by age.
  const float oldest = _heights.empty() ? at.y : _heights.front();
  std::sort(_heights.begin(), _heights.end());
  float y = at.y;
  // With popups at heights 0 and 1, a new one at 0 moves to 1, then to 2.
  for (float h : _heights)
    if (std::abs(y - h) < SPACING) y = h + SPACING;
  if (y > at.y + (MAX_STACK - 1) * SPACING + 0.001f) y = oldest;
  const Vec2 placed{at.x, y};
  _up.push_back({placed, now});
  return placed;
}

}  // namespace borvak
