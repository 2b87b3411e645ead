#pragma once
// The hub's way into the costume shop. Until its introduction has been heard to the end once, a tap plays
// the introduction instead, and the shop opens when it ends (the flag is saved then, in the background);
// from then on a tap opens the shop at once.
#include "workshop/hub_conversation.h"

namespace borvak {

class Enabler;

class CostumeMenu : public HubConversation {
 public:
  Ref<Enabler> enabler;  // opens the shop; else the one on its own entity
  AssetRef<TextAsset> costumeDialogue;

  void TapReceived() override;

 protected:
  void ConversationEnded() override;

 private:
  void OpenMenu();
};

}  // namespace borvak
