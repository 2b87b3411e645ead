/*
 * Runs a creature through idle, spooked and back to the pool. StartIdle sets the resting state
 * both at creation and when ResetSide prepares it for a side. Contact with the player plays the
 * spooked state, adds to the count for its type and plays its sound; contact with the "Destroyer"
 * collider returns it to the pool.
 */
#include "obstacles/spook.h"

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
const int PRESPOOK_HASH = Animator::StringToHash(Spook::PRESPOOK_ANIM_STATE_NAME);
const int SPOOKED_HASH = Animator::StringToHash(Spook::SPOOKED_ANIM_STATE_NAME);
}  // namespace

std::string_view Spook::KindName(Type type) {
  switch (type) {
    case Type::CRAB: return "crab";
    case Type::FROG: return "frog";
    case Type::FISH: return "fish";
  }
  // Reached only for a value outside the enum, such as one cast from an integer.
  return "crab";
}

void Spook::StartIdle() {
  Animator* anim = _anim.Get();
  if (!anim) return;
  // With animateByDefault off, the animator stays disabled and the creature rests on its sprite
  // until OnContactBegin enables it.
  anim->SetEnabled(animateByDefault);
  if (animateByDefault) anim->Play(PRESPOOK_HASH, 0);
}

void Spook::OnCreate() {
  _anim = GetComponent<Animator>();
  StartIdle();
  _tr = &GetTransform();
  _sr = GetComponent<SpriteRenderer>();
}

void Spook::ResetSide(Side side) {
  Vec3 s = _tr->LocalScale();
  s.x *= side == Side::RIGHT ? 1.0f : -1.0f;
  _tr->SetLocalScale(s);
  StartIdle();
  if (SpriteRenderer* sr = _sr.Get(); sr && defaultSprite) sr->SetSprite(defaultSprite);
}

void Spook::SpookEnd() {
  PooledObject::ReturnToPool(*GetEntity());
}

// Also registered as an op, so calling it by name plays the sound alone, without the animation or
// the count.
void Spook::GotSpooked() {
  if (spookAudio)
    if (SoundManager* sound = SoundManager::instance()) sound->PlaySpookSound(spookAudio);
}

void Spook::OnContactBegin(Collider& other) {
  const std::string& tag = other.GetEntity()->tag;
  if (tag == "Player") {
    if (Trace::Enabled()) Trace::Emit("creature", {{"kind", KindName(spookType)}});
    if (Animator* anim = _anim.Get()) {
      anim->SetEnabled(true);
      anim->Play(SPOOKED_HASH, 0);
    }
    if (StatManager* stats = StatManager::instance()) {
      // There is no default case, so a new type is not counted until it gets its own line here.
      switch (spookType) {
        case Type::FISH: stats->addFishSpooked(); break;
        case Type::FROG: stats->addFrogSpooked(); break;
        case Type::CRAB: stats->addCrabSpooked(); break;
      }
    }
    GotSpooked();
  } else if (tag == "Destroyer") {
    SpookEnd();
  }
}

}  // namespace borvak
