/*
 * Turns a total score into a letter and plays the animation state whose hash belongs to it.
 * SetGrade only stores the grade and Activate shows it, so SetGrade has to come first, or the
 * default Z plays.
 */
#include "level/grade_display.h"

#include "level/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"

namespace borvak {

GradeDisplay::Grade GradeDisplay::GradeFor(int totalScore, bool arcade) {
  if (!arcade) return Grade::Z;
  // Each bound belongs to the better grade: 49999 gives C, 50000 gives B, 75000 gives A and 200000
  // gives Z.
  if (totalScore < 50000) return Grade::C;
  if (totalScore < 75000) return Grade::B;
  if (totalScore < 200000) return Grade::A;
  return Grade::Z;
}

const char* GradeDisplay::GradeName(Grade g) {
  switch (g) {
    case Grade::Z: return "Z";
    case Grade::A: return "A";
    case Grade::B: return "B";
    case Grade::C: return "C";
  }
  return "Z";
}

void GradeDisplay::OnCreate() {
  // Same order as the fields of AnimHashes: z, a, b, c.
  _hashes = {Animator::StringToHash("Z"), Animator::StringToHash("A"), Animator::StringToHash("B"),
             Animator::StringToHash("C")};
  _anim = GetComponent<Animator>();
}

void GradeDisplay::SetGrade(int totalScore, SnapshotData /*snap*/) {
  _grade = GradeFor(totalScore, GameManager::IsArcadeMode());
}

void GradeDisplay::Activate() {
  Animator* anim = _anim.Get();
  if (!anim) return;
  int hash = _hashes.z;
  switch (_grade) {
    case Grade::Z: hash = _hashes.z; break;
    case Grade::A: hash = _hashes.a; break;
    case Grade::B: hash = _hashes.b; break;
    case Grade::C: hash = _hashes.c; break;
  }
  anim->Play(hash);
}

void GradeDisplay::FreezeAnimation() {
  if (Animator* anim = _anim.Get()) anim->speed = 0;
}

}  // namespace borvak
