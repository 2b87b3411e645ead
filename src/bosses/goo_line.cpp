/*
 * On the player's touch, switches the boss's entity on before calling Approach, and hides the line
 * even when no boss is set.
 */
#include "bosses/goo_line.h"

#include "bosses/goo_boss.h"
#include "platform/physics.h"

namespace borvak {

void GooLine::OnContactBegin(Collider& other) {
  if (other.GetEntity()->tag != "Player") return;
  if (Entity* boss = gooBossGO.Get()) {
    boss->SetActive(true);
    if (GooBoss* gb = boss->GetComponent<GooBoss>()) gb->Approach();
  }
  GetEntity()->SetActive(false);
}

}  // namespace borvak
