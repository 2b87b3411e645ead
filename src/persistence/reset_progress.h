#pragma once
// The workshop object that runs the reset dialogue and, when the dialogue's script reset the story,
// returns to the menu. The dialogue's script commands call OnProgressReset and OnEndReceived.
#include <vector>

#include "platform/component.h"
#include "platform/entity.h"
#include "platform/object.h"

namespace borvak {

class ResetProgress : public Component {
 public:
  std::vector<Ref<Entity>> showElements;
  std::vector<Ref<Entity>> hideElements;
  Ref<Entity> resetElement;               // "Element to show during resetting process"
  std::vector<Ref<Entity>> hideDuringReset;  // "Hide during resetting process"
  float menuDelay = 0.25f;                // "Delay when returning to menu"

  void TapReceived();
  // The script's "RESET_PROGRESS" command: the story progress has already been reset and saved.
  void OnProgressReset() { _resettingProgress = true; }
  // The script's "end".
  void OnEndReceived();
  bool IsReturningToMenu() const { return _returningToMenu; }

  void OnFirstFrame() override;

 private:
  Routine DelayReturnToMenu();
  bool _resettingProgress = false;
  bool _returningToMenu = false;
};

}  // namespace borvak
