#pragma once
// A part of the interface that keyboard or controller navigation works in (a menu's panel). While one is
// open, the arrows and Enter belong to the interface instead of standing for gestures, the selected element
// is outlined, and opening a panel selects its first element. A panel is open while it is active and shows
// an element that can be selected: a menu that is hidden by switching off its images (the pause menu) is
// closed, and showing it again opens it anew. Only the latest opened panel's own elements (those below its
// entity) can take the selection, and a press on a panel's element counts only when it began after the
// panel was first seen open: a key or touch meant for play never presses the menu that play has just
// brought up. Scenes without one (the levels) keep their keys as swipes and taps.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class Entity;

class NavigationPanel : public Component {
 public:
  Ref<Entity> firstSelected;  // none: the first interactable element below the panel, in drawing order
  Ref<Entity> backButton;     // pressed by Escape and Backspace while this panel is the latest open (its BACK)
  Color highlightColor{1.0f, 0.85f, 0.25f, 1};
  float highlightWidth = 4;

  // Whether any panel is open: the keys then navigate.
  static bool AnyActive();
  // The most recently opened panel that is still open; null when none is.
  static NavigationPanel* Latest();
  // The panel opened since the event system last asked, once; null when none was.
  static NavigationPanel* TakeOpened();
  // Whether the element or something below it draws an image or a label: what a player can see of it.
  static bool IsDrawn(const Entity* e);
  // Looks at the panels again now, whether or not they were looked at this frame. The event system does so
  // after drawing, so that keys arriving before the next frame meet the menus the player saw.
  static void LookNow();
  // The open panel the element belongs to (the nearest above it); null when it is in none.
  static NavigationPanel* OpenPanelOf(const Entity* e);

  // The element this panel selects when it opens; null when it has none that can be selected.
  Entity* FirstElement() const;
  // The back button when it can be pressed now; null otherwise.
  Entity* BackElement() const;
  // Whether the element is the panel's entity or lies below it.
  bool Holds(const Entity* e) const;
  // The frame of the look that found the panel newly open; presses that arrived by then are not for it.
  std::uint64_t OpenedFrame() const { return _openedFrame; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  static void Refresh();
  bool _shown = false;  // open when last looked at
  std::uint64_t _openedFrame = 0;
};

}  // namespace borvak
