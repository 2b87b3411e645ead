/*
 * Routes a tap by a saved flag, either straight to the enabler or through a conversation whose end
 * sets the flag.
 */
#include "workshop/costume_menu.h"

#include "persistence/stat_manager.h"
#include "platform/entity.h"
#include "scenes/enabler.h"

namespace borvak {

void CostumeMenu::TapReceived() {
  const StatManager* stats = StatManager::instance();
  // Without a stat manager the introduction plays on each tap.
  if (stats && stats->costumeDialogueCompleted()) OpenMenu();
  else StartConversation(costumeDialogue);
}

void CostumeMenu::ConversationEnded() {
  // The base goes first so that the dialogue is stopped and cleared before the menu opens.
  HubConversation::ConversationEnded();
  if (StatManager* stats = StatManager::instance()) stats->setCostumeDialogueComplete(true, true);
  OpenMenu();
}

void CostumeMenu::OpenMenu() {
  if (!enabler) enabler = GetComponent<Enabler>();
  if (Enabler* e = enabler.Get()) e->Activate();
}

}  // namespace borvak
