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
};

}  // namespace borvak
