#pragma once
// A developer tool: gestures on its entity drive the effect service (a tap the hit effect, a swipe a dodge).
#include "platform/component.h"

namespace borvak {

class TestManager : public Component {
 public:
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void Hit();
  void Right();
  void Left();
  bool _subscribed = false;
};

}  // namespace borvak
