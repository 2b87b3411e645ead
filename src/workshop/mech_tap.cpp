/*
 * Plays the conversation at _workshopDialogue and advances the index when it ends, not when it
 * starts, so until then the same conversation stays next in turn.
 */
#include "workshop/mech_tap.h"

#include "persistence/stat_manager.h"
#include "workshop/saved_index.h"

namespace borvak {

void MechTap::OnFirstFrame() {
  const StatManager* sm = StatManager::instance();
  _workshopDialogue = SavedIndex::InRange(sm ? sm->workshopDialogue() : 0, mechDialogues.size());
}

void MechTap::TapReceived() {
  if (mechDialogues.empty()) return;
  StartConversation(mechDialogues[static_cast<std::size_t>(_workshopDialogue)]);
}

void MechTap::ConversationEnded() {
  HubConversation::ConversationEnded();
  IncrementWorkshopDialogue();
}

void MechTap::IncrementWorkshopDialogue() {
  if (mechDialogues.empty()) return;
  // With four conversations index 3 wraps to 0, and that 0 is what the record receives.
  _workshopDialogue = (_workshopDialogue + 1) % static_cast<int>(mechDialogues.size());
  if (StatManager* sm = StatManager::instance()) sm->workshopDialogue(_workshopDialogue);
}

}  // namespace borvak
