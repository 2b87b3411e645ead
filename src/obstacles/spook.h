#pragma once
// A small animal beside the lanes (crab, frog or fish). It scrolls with the field, may idle in its
// "Prespook" state, and when the player runs past it plays "Spooked" and cries out once.
#include <string_view>

#include "core/moving_object.h"
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/gfx/sprite.h"
#include "platform/object.h"

namespace borvak {

class Animator;
class SpriteRenderer;
class Transform;

class Spook : public StationaryObject {
 public:
  enum class Side { LEFT = 0, RIGHT = 1 };
  enum class Type { CRAB = 0, FROG = 1, FISH = 2 };
  static constexpr const char* PRESPOOK_ANIM_STATE_NAME = "Prespook";
  static constexpr const char* SPOOKED_ANIM_STATE_NAME = "Spooked";

  // Spook settings.
  AssetRef<Sprite> defaultSprite;
  bool animateByDefault = false;
  Type spookType = Type::CRAB;
  AssetRef<AudioClip> spookAudio;

  void ResetSide(Side side);
  void SpookEnd();
  void GotSpooked();
  static std::string_view KindName(Type type);

  void OnCreate() override;
  void OnContactBegin(Collider& other) override;

 private:
  void StartIdle();

  Ref<Animator> _anim;
  Transform* _tr = nullptr;
  Ref<SpriteRenderer> _sr;
};

}  // namespace borvak
