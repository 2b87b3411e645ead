#pragma once
// Ace walking away from the wreck in the jungle scene: every "Event" marker she passes has the mechanic
// (the entity named "Mechanic") wave, and the "Stop" marker ends the waving and her walk.
#include "bosses/story_ace.h"
#include "platform/object.h"

namespace borvak {

class Animator;
class JungleMech;

class JungleAce : public StoryAce {
 public:
  void Event(int eventNum) override;
  void EndMove() override;

  void OnFirstFrame() override;

 private:
  Ref<Animator> _animator;
  Ref<JungleMech> _mech;
};

}  // namespace borvak
