#include "obstacles/bird.h"

#include "audio/sound_manager.h"
#include "core/pooled_object.h"
#include "persistence/stat_manager.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/trace.h"
#include "platform/transform.h"

namespace borvak {

namespace {
const int SPOOK_HASH = Animator::StringToHash("spook");
}

void Bird::OnCreate() {
  _tr = &GetTransform();
  _anim = GetComponent<Animator>();
  PickColour();
}

// Every colour made ready on the animator, so that picking one in play allocates nothing.
void Bird::OnPrepare() {
  if (Animator* anim = GetComponent<Animator>())
    for (const AssetRef<AnimController>& colour : birdColours) anim->Prepare(colour);
}

void Bird::PickColour() {
  Animator* anim = _anim.Get();
  if (!anim || birdColours.empty()) return;
  anim->SetController(birdColours[static_cast<std::size_t>(Random::Range(0, static_cast<int>(birdColours.size())))]);
}

void Bird::ResetAndPositionBird(Side side) {
  // Relative to the present facing, so a bird that last sat on the left keeps facing as it did.
  Vec3 s = _tr->LocalScale();
  s.x *= side == Side::RIGHT ? 1.0f : -1.0f;
  _tr->SetLocalScale(s);
  PickColour();
}

void Bird::BirdEnd() {
  PooledObject::ReturnToPool(*GetEntity());
}

void Bird::OnContactBegin(Collider& other) {
  const std::string& tag = other.GetEntity()->tag;
  if (tag == "Player") {
    if (Trace::Enabled()) Trace::Emit("creature", {{"kind", "bird"}});
    if (StatManager* stats = StatManager::instance()) stats->addBirdScared();
    if (Animator* anim = _anim.Get()) anim->SetTrigger(SPOOK_HASH);
    if (birdSound)
      if (SoundManager* sound = SoundManager::instance()) sound->PlaySpookSound(birdSound);
  } else if (tag == "Destroyer") {
    BirdEnd();
  }
}

}  // namespace borvak
