#pragma once
// A part of the interface that keyboard or controller navigation works in (a menu's panel). While one is
// active, the arrows and Enter belong to the interface instead of standing for gestures, the selected element
// is outlined, and opening a panel selects its first element. Scenes without one (the levels) keep their keys
// as swipes and taps.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class Entity;

class NavigationPanel : public Component {
 public:
  Ref<Entity> firstSelected;  // none: the first interactable element below the panel, in drawing order
  Color highlightColor{1.0f, 0.85f, 0.25f, 1};
  float highlightWidth = 4;

  // Whether any panel is active: the keys then navigate.
  static bool AnyActive();
  // The most recently opened panel that is still active; null when none is.
  static NavigationPanel* Latest();
  // The panel opened since the event system last asked, once; null when none was.
  static NavigationPanel* TakeOpened();

  // The element this panel selects when it opens; null when it has none that can be selected.
  Entity* FirstElement() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace borvak
