#pragma once
// Shows the menu background that belongs to the player's story progress: the last span whose minimum the
// saved progression reaches. The save record may still be loading on the menu's first frame, so the choice
// is made again when loading completes.
#include <vector>

#include "effects/background_span.h"
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Entity;

class MenuBackground : public Component {
 public:
  std::vector<BackgroundSpan> backgrounds;  // in increasing progression; "Inclusive of minimum progression"

  // The span chosen for a progression: the last one whose minimum is at most p; -1 when p is below all.
  int ChooseSpan(int progression) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;

 private:
  void ShowForSavedProgress();
  Ref<Entity> _shown;
  bool _chosen = false;
};

}  // namespace borvak
