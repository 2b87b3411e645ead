/*
 * Carries a conversation from StartConversation, which subscribes to the end event and loads the
 * script, through OnEndReceived to ConversationEnded, which reverses the visibility lists. The
 * _listening flag follows that subscription and is what IsTalking reports.
 */
#include "workshop/hub_conversation.h"

#include "dialogue/script_commands.h"
#include "dialogue/script_dialogue.h"
#include "platform/entity.h"
#include "platform/dialogue/dialogue_runner.h"

namespace borvak {

DialogueRunner* HubConversation::Runner() {
  // A runner found on the presenter's entity is kept; while none is found, later calls look again.
  if (!dialogueRunner)
    if (const ScriptDialogue* sd = scriptDialogue.Get()) dialogueRunner = sd->GetComponent<DialogueRunner>();
  return dialogueRunner.Get();
}

void HubConversation::HidePresenter() {
  if (ScriptDialogue* sd = scriptDialogue.Get()) sd->HideAll();
}

void HubConversation::SetAll(const std::vector<Ref<Entity>>& entities, bool active) {
  for (const Ref<Entity>& e : entities)
    if (Entity* live = e.Get()) live->SetActive(active);
}

void HubConversation::StartConversation(const AssetRef<TextAsset>& script) {
  if (Entity* dialogue = Entity::Find("Dialogue")) dialogue->SetActive(true);
  if (ScriptCommands* commands = scriptCommands.Get()) {
    commands->endReceived.Subscribe(this, &HubConversation::OnEndReceived);
    _listening = true;
  }
  HidePresenter();
  DialogueRunner* runner = Runner();
  if (!runner || !script) return;
  // Stopped and cleared first so that an earlier script is gone before this one is added.
  runner->Stop();
  runner->Clear();
  runner->AddScript(*script);
  runner->StartDialogueAtStartNode();
  SetAll(showElements, true);
  SetAll(hideElements, false);
}

void HubConversation::OnEndReceived() {
  // Unsubscribed before the virtual call, so an override that starts another conversation keeps
  // its new subscription.
  StopListening();
  ConversationEnded();
}

void HubConversation::ConversationEnded() {
  if (DialogueRunner* runner = Runner()) {
    runner->Stop();
    runner->Clear();
  }
  SetAll(showElements, false);
  SetAll(hideElements, true);
}

void HubConversation::StopListening() {
  if (ScriptCommands* commands = scriptCommands.Get())
    commands->endReceived.Unsubscribe(this, &HubConversation::OnEndReceived);
  _listening = false;
}

void HubConversation::OnDestroyed() {
  // The event must not keep a callback into a destroyed object.
  StopListening();
  WorkshopComponent::OnDestroyed();
}

}  // namespace borvak
