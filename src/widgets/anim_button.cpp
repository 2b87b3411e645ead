/*
 * Starts the press animation if there is an animator, then deactivates the entity named
 * EventSystem either way.
 */
#include "widgets/anim_button.h"

#include "platform/anim/animator.h"
#include "platform/entity.h"

namespace borvak {

void AnimButton::OnClick() {
  if (Animator* anim = GetComponent<Animator>()) {
    anim->SetEnabled(true);
    anim->Play("ButtonAnimation");
  }
  if (Entity* es = Entity::Find("EventSystem")) es->SetActive(false);
}

}  // namespace borvak
