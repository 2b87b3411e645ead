/*
 * Switches on whichever of the menu's four entities can be found, then hides the in-game interface
 * and reports the menu when tracing is on.
 */
#include "level/retry_menu.h"

#include "level/in_game_ui.h"
#include "platform/entity.h"
#include "platform/trace.h"

namespace borvak {

void RetryMenu::ActivateRetryMenu() {
  for (const Ref<Entity>* r : {&background, &aceText, &aceFloats, &optionsBox})
    if (Entity* e = r->Get()) e->SetActive(true);
  InGameUI::Hide();
  if (Trace::Enabled()) Trace::Emit("sequence", {{"name", "retry_menu"}});
}

}  // namespace borvak
