#pragma once
// Lets the button on its entity work only from a story position on (or once the story is completed); the
// blocker covers it until then. Decided once, on the first frame.
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Entity;

class ProgressConditionalButton : public Component {
 public:
  int progression = 0;  // inclusive
  bool allowOnCompletion = true;
  Ref<Entity> blocker;  // optional

  void OnFirstFrame() override;

 private:
  bool Allowed(int storyProgression, bool storyCompleted) const;
};

}  // namespace borvak
