#pragma once
// A tuft of grass beside the lanes. It scrolls with the field and stays still until the player runs past;
// then it plays its "Fluff" animation once. Only the sweeper below the field hands it back.
#include "core/moving_object.h"
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/gfx/sprite.h"
#include "platform/object.h"

namespace borvak {

class Animator;
class SpriteRenderer;
class Transform;

class Fluff : public StationaryObject {
 public:
  enum class Side { LEFT = 0, RIGHT = 1 };

  AssetRef<Sprite> defaultSprite;
  AssetRef<AudioClip> fluffSound;

  void ResetAndPosition(Side side);
  void FluffEnd();

  void OnCreate() override;
  void OnContactBegin(Collider& other) override;

 private:
  Ref<Animator> _anim;
  Transform* _tr = nullptr;
  Ref<SpriteRenderer> _sr;
};

}  // namespace borvak
