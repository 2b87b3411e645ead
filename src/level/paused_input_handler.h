#pragma once
// The pause menu's buttons: resume (through the countdown), restart and exit (both resume at once first).
#include "platform/component.h"
#include "platform/object.h"
#include "level/pause_handler.h"

namespace borvak {

class PausedInputHandler : public Component {
 public:
  void PlayerReset();
  void PlayerExit();
  void Unpause();
  PauseHandler* Handler() const { return _ph.Get(); }

  void OnCreate() override;

 private:
  Ref<PauseHandler> _ph;
};

}  // namespace borvak
