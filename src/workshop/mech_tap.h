#pragma once
// Tapping Mech starts the next of Mech's conversations; its end gives the room back and moves the index on,
// wrapping at the end of the list (kept in the record, saved with the next save). A saved index the list
// does not reach (an older scene had more conversations) starts again at the first; no conversations, no talk.
#include <vector>

#include "workshop/hub_conversation.h"

namespace borvak {

class MechTap : public HubConversation {
 public:
  std::vector<AssetRef<TextAsset>> mechDialogues;  // played in turn

  void TapReceived() override;
  void IncrementWorkshopDialogue();
  int NextDialogue() const { return _workshopDialogue; }

  void OnFirstFrame() override;

 protected:
  void ConversationEnded() override;

 private:
  int _workshopDialogue = 0;
};

}  // namespace borvak
