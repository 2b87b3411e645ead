#pragma once
// Makes the player's state readable on screen: a label that names the movement state (and the stun and rock
// hold) and the level's own moments (ready, wave clear, game over), rewritten only when something changed.
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class PlayerController;
class UiText;

class PlayerStateLabel : public Component {
 public:
  Ref<PlayerController> player;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Ref<UiText> _text;
  int _shown = -1;
};

}  // namespace borvak
