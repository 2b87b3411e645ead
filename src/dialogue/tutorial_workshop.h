#pragma once
// The workshop's first-visit tutorial: a conversation of its own that runs once, the first time the hub is
// seen, with some of the hub's things shown and others hidden while it runs. Its script ends with "end"
// and the hub's commands must take that ending over (ScriptCommands.overrideEnding), so the hub stays.
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/object.h"
#include "platform/text_asset.h"

namespace borvak {

class DialogueRunner;
class ScriptCommands;
class ScriptDialogue;

class TutorialWorkshop : public Component {
 public:
  std::vector<Ref<Entity>> showElements;
  std::vector<Ref<Entity>> hideElements;
  Ref<ScriptDialogue> scriptDialogue;
  Ref<DialogueRunner> dialogueRunner;  // optional: the runtime on scriptDialogue's entity otherwise
  Ref<ScriptCommands> scriptCommands;
  AssetRef<TextAsset> tutorialDialogue;

  bool IsRunning() const { return _running; }

  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void TutorialEnded();
  static void SetShown(const std::vector<Ref<Entity>>& list, bool shown);

  bool _running = false;
};

}  // namespace borvak
