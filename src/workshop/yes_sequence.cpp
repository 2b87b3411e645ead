/*
 * Runs a purchase as a chain of completion events watched by a routine. YesPressed checks and
 * unlocks the costume, starts EndChecking and plays the unlock animation; that animation's handler
 * starts the costume's, whose handler raises the second flag. EndChecking waits until both flags
 * are true, then restores the page. OnDisable cuts the chain short, and _running keeps a second
 * press from starting another.
 */
#include "workshop/yes_sequence.h"

#include "persistence/stat_manager.h"
#include "platform/entity.h"
#include "platform/ui/button.h"
#include "scenes/enabler.h"
#include "workshop/costume_animator.h"
#include "workshop/costume_data.h"
#include "workshop/costume_trace.h"
#include "workshop/resource_writer.h"
#include "workshop/unlock_animator.h"

namespace borvak {

void YesSequence::YesPressed() {
  const CostumeData* data = costumeData.Get();
  StatManager* stats = StatManager::instance();
  if (!data || !stats || _running) return;
  const Definitions::Costume costume = data->GetCostume();
  const ResourceCost price = data->GetCost();
  // Checked here as well as by the service, to say why.
  const char* refusal = stats->isCostumeUnlocked(costume)               ? "owned"
                        : stats->scrapCollected() < price.scrap ? "not_enough_scrap"
                        : stats->paintCollected() < price.paint ? "not_enough_paint"
                                                                : nullptr;
  // A refusal found above skips unlockCostume altogether; if the service itself declines, the
  // trace says "refused". The first reason wins: a record short of both scrap and paint is traced
  // as not_enough_scrap.
  if (refusal || !stats->unlockCostume(costume, price, true)) {
    CostumeTrace::Refused(costume, refusal ? refusal : "refused");
    return;
  }
  CostumeTrace::Unlocked(costume, price);
  if (Button* b = disableButton.Get()) b->SetInteractable(false);
  _running = true;
  // Lowered before EndChecking starts: both flags rest at true, and the routine would otherwise
  // find nothing to wait for.
  isCostumeAnimatorComplete = isUnlockAnimatorComplete = false;
  StartRoutine(EndChecking());
  Entity* unlock = unlockObject.Get();
  if (unlock) unlock->SetActive(true);
  _unlockAnimator = unlock ? unlock->GetComponent<UnlockAnimator>() : nullptr;
  for (const Ref<ResourceWriter>& w : resourceWriters)
    if (ResourceWriter* live = w.Get()) live->RunRandomResources();
  if (UnlockAnimator* a = _unlockAnimator.Get()) {
    // Subscribed before the animation runs, so an immediate completion is not missed.
    a->animationComplete.Subscribe(this, &YesSequence::UnlockAnimator_animationComplete);
    a->RunPressedAnimation();
  } else {
    UnlockAnimator_animationComplete();  // nothing to watch: on to the costume at once
  }
}

void YesSequence::UnlockAnimator_animationComplete() {
  if (UnlockAnimator* a = _unlockAnimator.Get()) a->animationComplete.Unsubscribe(this, &YesSequence::UnlockAnimator_animationComplete);
  isUnlockAnimatorComplete = true;
  if (Entity* unlock = unlockObject.Get()) unlock->SetActive(false);
  if (CostumeAnimator* a = costumeAnimator.Get()) {
    a->animationComplete.Subscribe(this, &YesSequence::CostumeAnimator_animationComplete);
    a->RunPressedAnimation();
  } else {
    // Without a costume animator the second flag is raised here, or EndChecking would go on
    // waiting.
    isCostumeAnimatorComplete = true;
  }
}

void YesSequence::CostumeAnimator_animationComplete() {
  if (CostumeAnimator* a = costumeAnimator.Get()) a->animationComplete.Unsubscribe(this, &YesSequence::CostumeAnimator_animationComplete);
  isCostumeAnimatorComplete = true;
}

Routine YesSequence::EndChecking() {
  while (!isCostumeAnimatorComplete || !isUnlockAnimatorComplete) co_await EndOfFrame{};
  // Cleared before the navigation below, so if that disables this component, OnDisable finds no
  // run to undo.
  _running = false;
  for (const Ref<ResourceWriter>& w : resourceWriters)
    if (ResourceWriter* live = w.Get()) live->SetResourceAmount();
  if (Button* b = disableButton.Get()) b->SetInteractable(true);
  if (Enabler* e = backEnabler.Get()) e->Activate();
}

void YesSequence::Unsubscribe() {
  if (UnlockAnimator* a = _unlockAnimator.Get()) a->animationComplete.Unsubscribe(this, &YesSequence::UnlockAnimator_animationComplete);
  if (CostumeAnimator* a = costumeAnimator.Get()) a->animationComplete.Unsubscribe(this, &YesSequence::CostumeAnimator_animationComplete);
}

// The purchase itself is saved already; a page left midway only must not keep its button dead.
void YesSequence::OnDisable() {
  Unsubscribe();
  if (!_running) return;
  _running = false;
  // Back to the resting value, in which no animation is pending.
  isCostumeAnimatorComplete = isUnlockAnimatorComplete = true;
  if (Entity* unlock = unlockObject.Get()) unlock->SetActive(false);
  if (Button* b = disableButton.Get()) b->SetInteractable(true);
}

}  // namespace borvak
