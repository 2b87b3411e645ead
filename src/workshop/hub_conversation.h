#pragma once
// A tappable object of the hub that holds a conversation of its own (Mech, the costume menu, the reset). It
// runs one script at a time on the scene's dialogue, shows its showElements and hides its hideElements while
// the script runs, and hears the script's "end" (the hub's commands take the ending over) only for a
// conversation it started itself: it listens from its start to its end, so one object's "end" never runs
// another's ending.
#include <vector>

#include "platform/assets.h"
#include "platform/entity.h"
#include "platform/object.h"
#include "platform/text_asset.h"
#include "workshop/workshop_component.h"

namespace borvak {

class DialogueRunner;
class ScriptCommands;
class ScriptDialogue;

class HubConversation : public WorkshopComponent {
 public:
  std::vector<Ref<Entity>> showElements;
  std::vector<Ref<Entity>> hideElements;
  Ref<ScriptDialogue> scriptDialogue;
  Ref<DialogueRunner> dialogueRunner;  // else the one on the presenter's entity
  Ref<ScriptCommands> scriptCommands;

  bool IsTalking() const { return _listening; }

  void OnDestroyed() override;

 protected:
  // Activates the "Dialogue" entity, listens for the end, hides the presenter's boxes and starts the script
  // at the runtime's start node, then shows and hides the lists. Without a runtime or a script nothing runs
  // and nothing is shown or hidden, though the end is listened for.
  void StartConversation(const AssetRef<TextAsset>& script);
  // The script's end. By default: the runtime is stopped and cleared and the room given back.
  virtual void ConversationEnded();
  DialogueRunner* Runner();
  void HidePresenter();
  static void SetAll(const std::vector<Ref<Entity>>& entities, bool active);

 private:
  void OnEndReceived();
  void StopListening();
  bool _listening = false;
};

}  // namespace borvak
