#pragma once
// An interface element that can be selected (for keyboard or controller navigation) and switched off for
// input with interactable.
#include "platform/component.h"

namespace borvak {

class Selectable : public Component {
 public:
  bool interactable = true;

  void SetInteractable(bool on) { interactable = on; }
  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
  // A sideways key on the selected element: one that holds a value (a slider) steps it and answers true;
  // the others answer false and the selection moves along the row instead.
  virtual bool StepValue(int /*direction*/) { return false; }
};

}  // namespace borvak
