#pragma once
// Tapping the statistics board shows it (its Enabler opens the board's panel).
#include "platform/object.h"
#include "workshop/workshop_component.h"

namespace borvak {

class Enabler;

class ScrapStats : public WorkshopComponent {
 public:
  Ref<Enabler> enabler;  // else the one on its own entity

  void TapReceived() override;
};

}  // namespace borvak
