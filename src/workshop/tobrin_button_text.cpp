/*
 * Reads the unlock state on each enable, so a look unlocked in between appears at the next one;
 * with no StatManager the question marks stay.
 */
#include "workshop/tobrin_button_text.h"

#include "persistence/stat_manager.h"
#include "platform/ui/ui_text.h"

namespace borvak {

void TobrinButtonText::OnEnable() {
  const StatManager* sm = StatManager::instance();
  const bool unlocked = sm && sm->isCostumeUnlocked(Definitions::Costume::TOBRIN);
  if (UiText* label = buttonText.Get()) label->SetText(unlocked ? UNLOCKED_TEXT : LOCKED_TEXT);
}

}  // namespace borvak
