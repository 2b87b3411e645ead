#pragma once
// The grade on the statistics sheet: a letter chosen from the level's total score (arcade) or always Z
// (story), shown by playing the animation state of that name.
#include "persistence/snapshot_data.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/anim/animator.h"

namespace borvak {

class GradeDisplay : public Component {
 public:
  enum class Grade { Z = 0, A = 1, B = 2, C = 3 };
  struct AnimHashes {
    int z = 0, a = 0, b = 0, c = 0;
  };

  static Grade GradeFor(int totalScore, bool arcade);
  static const char* GradeName(Grade g);

  void SetGrade(int totalScore, SnapshotData snap);
  void Activate();
  void FreezeAnimation();
  Grade CurrentGrade() const { return _grade; }

  void OnCreate() override;

 private:
  Ref<Animator> _anim;
  Grade _grade = Grade::Z;
  AnimHashes _hashes;
};

}  // namespace borvak
