#pragma once
// The hub object that runs the reset conversation. When the script resets the story ("RESET_PROGRESS", which
// has already reset and saved the position) its end shows the reset element, hides what must go and returns
// to the menu menuDelay seconds of real time later; a conversation that ends without resetting gives the room
// back. A reset is armed only during the current visit.
#include <vector>

#include "workshop/hub_conversation.h"

namespace borvak {

class ResetProgress : public HubConversation {
 public:
  Ref<Entity> resetElement;                  // "Element to show during resetting process"
  std::vector<Ref<Entity>> hideDuringReset;  // "Hide during resetting process"
  float menuDelay = 0.25f;                   // "Delay when returning to menu"
  AssetRef<TextAsset> resetDialogue;

  void TapReceived() override;
  // The script's "RESET_PROGRESS".
  void OnProgressReset();
  bool IsResetting() const { return _resettingProgress; }
  bool IsReturningToMenu() const { return _returningToMenu; }

  void OnFirstFrame() override;
  void OnDestroyed() override;

 protected:
  void ConversationEnded() override;

 private:
  Routine DelayReturnToMenu();
  bool _resettingProgress = false;
  bool _returningToMenu = false;
  Ref<ScriptCommands> _resetSource;  // whose progressReset is listened to
};

}  // namespace borvak
