#pragma once
// A screen-space overlay: everything below it is laid out in the whole screen (one unit is one pixel, origin
// at the bottom left) and drawn over the world after the post effects. Overlays draw in sortingOrder, then in
// creation order; a canvas below another canvas is part of that one and its own order does not count.
#include <cstdint>

#include "platform/component.h"

namespace borvak {

class Canvas : public Component {
 public:
  Canvas();
  int sortingOrder = 0;

  // No canvas above it: an overlay of its own.
  bool IsRoot() const;
  std::uint32_t Serial() const { return _serial; }
  // Places the root canvas's entity so that its local space is screen pixels around the screen's centre.
  void FitToScreen();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Renumber() override;
  std::uint32_t _serial;
};

}  // namespace borvak
