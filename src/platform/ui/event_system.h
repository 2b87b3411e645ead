#pragma once
// The interface's input dispatcher (scenes name its entity "EventSystem"). Once a frame, also while time
// stands still, it takes the frame's new touch records, hit-tests the interface and routes presses, moves
// and lifts to buttons, sliders and pointer events; it keeps the selected element, moves the selection with
// the vertical axis (and, inside a row, the horizontal one), clicks the selected button on submit and the
// open panel's back button on cancel, and answers whether a finger is over the interface. While a
// navigation panel is open the selection stays among that panel's own elements. Deactivated, the interface takes no input at all. When
// several are enabled the latest enabled works; when it goes, the one before takes over.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class EventSystem : public Component {
 public:
  // How far a finger must move from where it pressed before a drag starts.
  static constexpr float DRAG_THRESHOLD = 5;
  // How far the vertical axis must lean to count as a step.
  static constexpr float AXIS_THRESHOLD = 0.5f;

  static EventSystem* Current();
  // Whether keys belong to the interface now: a working event system and an open navigation panel.
  static bool NavigationActive();
  // Clicks the selected button of the current event system (the Enter key).
  static void Submit();
  // Whether the open panel has a back button that the cancel key would press now.
  static bool CanCancel();
  // The centre on screen (bottom-left origin) of an active interface element of that name.
  static bool FindElementCentre(std::string_view entityName, Vec2& centre);

  void SetSelected(Entity* e);
  Entity* Selected() const { return _selected.Get(); }
  // Whether the latest press of this finger landed on a raycast target.
  bool IsFingerOverUi(int fingerId) const;
  // One vertical navigation step: +1 up, -1 down. The nearest interactable element on that side; elements
  // with nothing drawn (a hidden menu's buttons) are passed over by both steps.
  void Navigate(int direction);
  // One horizontal step: +1 right, -1 left. A selected element that holds a value (a slider) steps it instead;
  // otherwise the nearest interactable element on that side within the same row.
  void NavigateHorizontal(int direction);

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnOverlay() override;

 private:
  // The nearest drawn, interactable element other than `from` by `distance` (negative: not a candidate).
  void SelectNearest(const Entity* from, const std::function<float(const Rect&)>& distance);

  struct Finger {
    int id = 0;
    bool over = false;     // the latest press hit a raycast target
    bool pressing = false;
    bool dragging = false;
    Vec2 start;
    Ref<Entity> target;  // the element that took the press
  };
  Finger& FingerSlot(int id);
  void Press(Finger& f, const Touch& t);
  void Move(Finger& f, Vec2 p);
  void Release(Finger& f, Vec2 p, bool canceled);
  void ReleaseAll();
  bool Working() const;

  std::vector<Finger> _fingers;
  Ref<Entity> _selected;
  std::uint64_t _selectedFrame = 0;
  void TakeFirstSelection();
  int _lastAxis = 0;
  int _lastAxisX = 0;
};

}  // namespace borvak
