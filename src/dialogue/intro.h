#pragma once
// Waits for a tap to end an opening animation: a finger put down and lifted while the intro runs (not one
// that began before it) gives the intro's animation state machine "endIntro" and hides `disableObjects`.
// Lifts in the first `skipAfter` seconds of real time do not count, so a tap meant for the screen before
// does not skip this one. The animation's end is bound to SceneEnd in the scene.
#include <string>
#include <vector>

#include "dialogue/touch_releases.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/object.h"

namespace borvak {

class Animator;

class Intro : public Component {
 public:
  std::string nextScene;
  std::vector<Ref<Entity>> disableObjects;
  float skipAfter = 1.0f;

  // Loads nextScene in the background.
  void SceneEnd();
  bool Ended() const { return _ended; }

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  TouchReleases _touches;
  Ref<Animator> _animator;
  double _startTime = 0;
  bool _ended = false;
};

}  // namespace borvak
