#pragma once
// Takes the first selection for keyboard or controller navigation once vertical input arrives.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/event_system.h"

namespace borvak {

class Entity;

class SelectOnInput : public Component {
 public:
  Ref<EventSystem> eventSystem;
  Ref<Entity> selectedObject;
  bool btnSelected = false;

  void OnFrame() override;
  void OnDisable() override;
};

}  // namespace borvak
