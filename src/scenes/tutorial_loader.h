#pragma once
// Leaves the tutorial scene for the next story step. The flag is class-wide so that a button and an
// animation's end in the same scene advance the story once; a loader's first frame in a new scene re-arms it.
#include "platform/component.h"

namespace borvak {

class TutorialLoader : public Component {
 public:
  static bool NextSceneLoading() { return _nextSceneLoading; }

  void NextSceneSelector();

  void OnFirstFrame() override;

 private:
  static inline bool _nextSceneLoading = false;
};

}  // namespace borvak
