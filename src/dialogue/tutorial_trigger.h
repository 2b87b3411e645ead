#pragma once
// The zone of the tutorial level that starts the conversation: the first charging animal's head to touch
// it calls Tutorial::TriggerTutorial, and the zone removes itself.
#include "platform/component.h"

namespace borvak {

class Collider;

class TutorialTrigger : public Component {
 public:
  bool Triggered() const { return _triggered; }

  void OnCreate() override { _triggered = false; }
  void OnContactBegin(Collider& other) override;

 private:
  bool _triggered = false;
};

}  // namespace borvak
