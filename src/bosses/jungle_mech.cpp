/*
 * Turns the two wave calls into animator triggers; until OnCreate has found an Animator, both
 * calls do nothing.
 */
#include "bosses/jungle_mech.h"

#include "platform/anim/animator.h"
#include "platform/entity.h"

namespace borvak {

void JungleMech::OnCreate() { _animator = GetComponent<Animator>(); }

void JungleMech::StartWave() {
  if (Animator* a = _animator.Get()) a->SetTrigger("StartWave");
}

void JungleMech::StopWave() {
  if (Animator* a = _animator.Get()) a->SetTrigger("StopWave");
}

}  // namespace borvak
