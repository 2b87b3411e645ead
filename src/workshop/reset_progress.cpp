/*
 * Links two moments of one conversation: the script's reset event only sets _resettingProgress,
 * and ConversationEnded later reads it to choose between giving the room back and leaving for the
 * menu.
 */
#include "workshop/reset_progress.h"

#include "core/flow_link.h"
#include "dialogue/script_commands.h"
#include "platform/trace.h"

namespace borvak {

void ResetProgress::OnFirstFrame() {
  if (ScriptCommands* commands = scriptCommands.Get()) {
    commands->progressReset.Subscribe(this, &ResetProgress::OnProgressReset);
    // Remembers the object actually subscribed to, so OnDestroyed unsubscribes from that one even
    // if scriptCommands has changed since.
    _resetSource = commands;
  }
  if (Entity* dialogue = Entity::Find("Dialogue")) dialogue->SetActive(true);
  HidePresenter();
}

void ResetProgress::OnDestroyed() {
  if (ScriptCommands* commands = _resetSource.Get()) commands->progressReset.Unsubscribe(this, &ResetProgress::OnProgressReset);
  HubConversation::OnDestroyed();
}

void ResetProgress::OnProgressReset() {
  _resettingProgress = true;
  Trace::Emit("progress_reset");
}

void ResetProgress::TapReceived() {
  if (resetDialogue) StartConversation(resetDialogue);
}

void ResetProgress::ConversationEnded() {
  SetAll(showElements, false);
  HidePresenter();
  if (!_resettingProgress) {
    // The hidden elements come back only when nothing was reset; after a reset they are left as
    // they are while the delay runs.
    SetAll(hideElements, true);
    return;
  }
  if (Entity* e = resetElement.Get()) e->SetActive(true);
  SetAll(hideDuringReset, false);
  StartRoutine(DelayReturnToMenu());
}

Routine ResetProgress::DelayReturnToMenu() {
  co_await WaitRealSeconds{menuDelay};
  _returningToMenu = true;
  // The story was reset by the script, not quit: no analytics event.
  if (FlowLink* flow = FlowLink::Current()) flow->ReturnToMenu(false);
}

}  // namespace borvak
