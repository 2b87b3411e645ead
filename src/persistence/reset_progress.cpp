/*
 * Ends the reset dialogue in one of two ways: after a reset it shows the result and returns to the
 * menu following a delay, otherwise it brings hideElements back.
 */
#include "persistence/reset_progress.h"

#include "core/flow_link.h"

namespace borvak {

namespace {
void SetAll(const std::vector<Ref<Entity>>& entities, bool active) {
  for (const Ref<Entity>& e : entities)
    if (e) e->SetActive(active);
}
}  // namespace

void ResetProgress::OnFirstFrame() {
  if (Entity* dialogue = Entity::Find("Dialogue")) dialogue->SetActive(true);
}

void ResetProgress::TapReceived() {}

void ResetProgress::OnEndReceived() {
  SetAll(showElements, false);
  if (_resettingProgress) {
    if (resetElement) resetElement->SetActive(true);
    // Hidden before the routine starts, so these elements are gone during the whole delay.
    SetAll(hideDuringReset, false);
    StartRoutine(DelayReturnToMenu());
  } else {
    SetAll(hideElements, true);
  }
}

Routine ResetProgress::DelayReturnToMenu() {
  // Waits in real time, so a paused or slowed game clock does not stretch it.
  co_await WaitRealSeconds{menuDelay};
  _returningToMenu = true;
  // The story was reset by the script, not quit: no analytics event.
  if (FlowLink* flow = FlowLink::Current()) flow->ReturnToMenu(false);
}

}  // namespace borvak
