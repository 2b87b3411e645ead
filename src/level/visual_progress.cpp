/*
 * Finds the animator on its own entity at creation; without one, advancing the marker does
 * nothing.
 */
#include "level/visual_progress.h"

#include "platform/anim/animator.h"
#include "platform/entity.h"

namespace borvak {

void VisualProgress::OnCreate() { _animator = GetComponent<Animator>(); }

void VisualProgress::AdvanceHalfWave() {
  if (Animator* a = _animator.Get()) a->SetTrigger("halfWave");
}

}  // namespace borvak
