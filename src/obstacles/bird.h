#pragma once
// A bird sitting beside the lanes. It scrolls with the field; when the player runs past it flies off (its
// colour set's "spook" trigger) and the fly-off's end hands it back to its generator.
#include <vector>

#include "core/moving_object.h"
#include "platform/anim/anim_controller.h"
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"

namespace borvak {

class Animator;
class Transform;

class Bird : public StationaryObject {
 public:
  enum class Side { LEFT = 0, RIGHT = 1 };

  // The colour variants; each is a whole animation set with the trigger "spook".
  std::vector<AssetRef<AnimController>> birdColours;
  AssetRef<AudioClip> birdSound;

  void ResetAndPositionBird(Side side);
  void BirdEnd();

  void OnCreate() override;
  void OnPrepare() override;
  void OnContactBegin(Collider& other) override;

 private:
  void PickColour();

  Ref<Animator> _anim;
  Transform* _tr = nullptr;
};

}  // namespace borvak
