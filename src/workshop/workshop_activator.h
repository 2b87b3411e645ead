#pragma once
// Flips the workshop's tap switch while its entity is shown: an overlay with enableActive false (a menu, the
// statistics board, a conversation) keeps the room from reacting until it is hidden again.
#include "platform/component.h"

namespace borvak {

class WorkshopActivator : public Component {
 public:
  bool enableActive = true;  // "Are the WorkshopComponents active while this object is active?"

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace borvak
