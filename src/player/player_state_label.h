#pragma once
// Makes the player's state readable on screen, for working on the game (--debug-overlay): a label that names
// the movement state (and the stun and rock hold) and the level's own moments (ready, wave clear, game over),
// rewritten only when something changed. Off, the label stays empty: a player has the sprites and the
// banners to read.
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class PlayerController;
class UiText;

class PlayerStateLabel : public Component {
 public:
  Ref<PlayerController> player;

  static void SetShown(bool shown) { _on = shown; }
  static bool Shown() { return _on; }

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Ref<UiText> _text;
  int _shown = -1;
  static inline bool _on = false;
};

}  // namespace borvak
