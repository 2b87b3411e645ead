/*
 * Keeps a tuft still by leaving its animator disabled, and wakes it on contact with the player.
 * That contact also counts the tuft in the statistics and plays its sound, if one is set. Contact
 * with the "Destroyer" collider returns it to the pool; ResetAndPosition puts the still look back
 * for the next use.
 */
#include "obstacles/fluff.h"

#include "audio/sound_manager.h"
#include "core/pooled_object.h"
#include "persistence/stat_manager.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/trace.h"
#include "platform/transform.h"

namespace borvak {

namespace {
const int FLUFF_HASH = Animator::StringToHash("Fluff");
}

void Fluff::OnCreate() {
  _anim = GetComponent<Animator>();
  // Disabled from the start, so the animation does not run before the player's contact starts it.
  if (Animator* anim = _anim.Get()) anim->SetEnabled(false);
  _tr = &GetTransform();
  _sr = GetComponent<SpriteRenderer>();
}

void Fluff::ResetAndPosition(Side side) {
  Vec3 s = _tr->LocalScale();
  s.x *= side == Side::RIGHT ? 1.0f : -1.0f;
  _tr->SetLocalScale(s);
  if (Animator* anim = _anim.Get()) anim->SetEnabled(false);
  if (SpriteRenderer* sr = _sr.Get(); sr && defaultSprite) sr->SetSprite(defaultSprite);
}

void Fluff::FluffEnd() {
  PooledObject::ReturnToPool(*GetEntity());
}

void Fluff::OnContactBegin(Collider& other) {
  const std::string& tag = other.GetEntity()->tag;
  if (tag == "Player") {
    if (Trace::Enabled()) Trace::Emit("creature", {{"kind", "fluff"}});
    if (Animator* anim = _anim.Get()) {
      anim->SetEnabled(true);
      // Played by state hash, which starts the state directly without a trigger parameter.
      anim->Play(FLUFF_HASH, 0);
    }
    if (StatManager* stats = StatManager::instance()) stats->addGrassFluffed();
    if (fluffSound)
      if (SoundManager* sound = SoundManager::instance()) sound->PlaySpookSound(fluffSound);
  } else if (tag == "Destroyer") {
    FluffEnd();
  }
}

}  // namespace borvak
