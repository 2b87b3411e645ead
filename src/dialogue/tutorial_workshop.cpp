/*
 * Plays the workshop's introduction: the first frame loads its script into the dialogue runner,
 * starts it and swaps two lists of entities. The endReceived event of ScriptCommands then calls
 * TutorialEnded, which empties the runner, swaps the lists back and records the completion in
 * StatManager. A player whose completion is already recorded gets none of this.
 */
#include "dialogue/tutorial_workshop.h"

#include "dialogue/script_commands.h"
#include "dialogue/script_dialogue.h"
#include "persistence/stat_manager.h"
#include "platform/dialogue/dialogue_runner.h"

namespace borvak {

void TutorialWorkshop::SetShown(const std::vector<Ref<Entity>>& list, bool shown) {
  for (const Ref<Entity>& e : list)
    if (Entity* live = e.Get()) live->SetActive(shown);
}

void TutorialWorkshop::OnFirstFrame() {
  if (const StatManager* sm = StatManager::instance(); sm && sm->workshopTutorialCompleted()) return;
  if (Entity* dialogue = Entity::Find("Dialogue")) dialogue->SetActive(true);
  if (ScriptCommands* commands = scriptCommands.Get()) commands->endReceived.Subscribe(this, &TutorialWorkshop::TutorialEnded);
  ScriptDialogue* sd = scriptDialogue.Get();
  if (sd) sd->HideAll();
  if (!dialogueRunner && sd) dialogueRunner = sd->GetComponent<DialogueRunner>();
  DialogueRunner* runner = dialogueRunner.Get();
  if (!runner) return;
  // Whatever the runner held is dropped first, so that the start node is looked for in this script
  // alone.
  runner->Stop();
  runner->Clear();
  if (tutorialDialogue) runner->AddScript(*tutorialDialogue);
  runner->StartDialogueAtStartNode();
  _running = true;
  SetShown(showElements, true);
  SetShown(hideElements, false);
}

void TutorialWorkshop::TutorialEnded() {
  if (DialogueRunner* runner = dialogueRunner.Get()) {
    runner->Stop();
    runner->Clear();
  }
  _running = false;
  SetShown(showElements, false);
  SetShown(hideElements, true);
  if (StatManager* sm = StatManager::instance()) sm->setWorkshopTutorialComplete(true, true);
  // Keeps a later end command from running this again; OnDestroyed covers a scene left before the
  // end.
  if (ScriptCommands* commands = scriptCommands.Get()) commands->endReceived.Unsubscribe(this, &TutorialWorkshop::TutorialEnded);
}

void TutorialWorkshop::OnDestroyed() {
  if (ScriptCommands* commands = scriptCommands.Get()) commands->endReceived.Unsubscribe(this, &TutorialWorkshop::TutorialEnded);
}

}  // namespace borvak
