#pragma once
// A scrap or paint counter of the shop ("{0:0,0}"). While a purchase's animations play it rolls: every
// randomUpdateDelay seconds of real time it shows a random amount between the one it showed before the
// purchase and the one after, until SetResourceAmount settles it on the amount the record holds.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace borvak {

class UiText;

enum class ResourceType { SCRAP = 0, PAINT = 1 };

class ResourceWriter : public Component {
 public:
  ResourceType resourceType = ResourceType::SCRAP;
  Ref<UiText> textElement;
  float randomUpdateDelay = 0.02f;

  // Stops the rolling if it ever started, then shows the amount the record holds.
  void SetResourceAmount();
  void RunRandomResources();
  int GetResouceAmount() const;
  bool IsRolling() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine RandomResources(int from, int to);
  void OnLoadingCompleted();
  void Write(int amount);

  RoutineHandle _co;
  int _shown = 0;  // the amount the label shows when not rolling
};

}  // namespace borvak
