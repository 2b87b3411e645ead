/*
 * Reacts to contacts by tag: the player's tags trigger the fright, and "Destroyer" removes this
 * entity, not the sweeper.
 */
#include "bosses/tobrin_cliff.h"

#include "platform/anim/animator.h"
#include "platform/entity.h"
#include "platform/physics.h"

namespace borvak {

void TobrinCliff::OnCreate() { _anim = GetComponent<Animator>(); }

void TobrinCliff::FreezeAnimation() {
  // Speed 0 holds the pose reached so far, and nothing in this class sets the speed back.
  if (Animator* a = _anim.Get()) a->SetSpeed(0);
}

void TobrinCliff::OnContactBegin(Collider& other) {
  const std::string& tag = other.GetEntity()->tag;
  if (tag == "Player" || tag == "Playerplane") {
    if (Animator* a = _anim.Get()) a->SetTrigger("spook");
  } else if (tag == "Destroyer") {
    Entity::Destroy(GetEntity());
  }
}

}  // namespace borvak
