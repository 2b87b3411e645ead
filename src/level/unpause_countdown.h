/*
 * Leaves the pacing to the caller: the class keeps no time or step of its own and only shows or
 * hides the image and plays the state it is given.
 */
#pragma once
// The three-two-one shown before a paused level runs again.
#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/anim/animator.h"
#include "platform/ui/ui_image.h"

namespace borvak {

class UnpauseCountdown : public Component {
 public:
  // State names for TriggerNewAnimation; each has to match a state in the animator's controller.
  static constexpr const char* ANIM_STATE_THREE = "three";
  static constexpr const char* ANIM_STATE_TWO = "two";
  static constexpr const char* ANIM_STATE_ONE = "one";

  void UnpauseVisible(bool setVisible);
  void TriggerNewAnimation(std::string animState);

  void OnCreate() override;

 private:
  Ref<Animator> _anim;
  Ref<UiImage> _img;
};

}  // namespace borvak
