/*
 * Passes the markers that StoryAce recognises on to the mechanic and to Ace's own animator.
 * OnFirstFrame looks both up, and whichever is absent is skipped.
 */
#include "bosses/jungle_ace.h"

#include "bosses/jungle_mech.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"

namespace borvak {

void JungleAce::OnFirstFrame() {
  _animator = GetComponent<Animator>();
  if (Entity* mechanic = Entity::Find("Mechanic")) _mech = mechanic->GetComponent<JungleMech>();
  if (Animator* a = _animator.Get()) a->SetTrigger("aceWalk");
}

// The marker's number is ignored, so each one restarts the same wave trigger.
void JungleAce::Event(int /*eventNum*/) {
  if (JungleMech* m = _mech.Get()) m->StartWave();
}

void JungleAce::EndMove() {
  if (JungleMech* m = _mech.Get()) m->StopWave();
  if (Animator* a = _animator.Get()) a->SetTrigger("aceIdle");
  SetActive(false);
}

}  // namespace borvak
