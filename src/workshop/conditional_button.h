#pragma once
// A shop button that works only while a condition holds: the button on the entity takes the condition as
// its interactable flag and the blocker, where there is one, covers it exactly while the condition fails.
#include "platform/entity.h"
#include "platform/object.h"
#include "platform/ui/button.h"

namespace borvak {

struct ConditionalButton {
  static void Apply(const Component& self, bool on, const Ref<Entity>& blocker) {
    if (auto* button = self.GetComponent<Button>()) button->SetInteractable(on);
    if (Entity* b = blocker.Get()) b->SetActive(!on);
  }
};

}  // namespace borvak
