/*
 * Picks one background entity by story progression and keeps it as the active one. The choice runs
 * on the first frame and again at each loadingCompleted while enabled, and _shown carries the last
 * pick from one run to the next.
 */
#include "effects/menu_background.h"

#include "persistence/stat_manager.h"
#include "platform/entity.h"

namespace borvak {

int MenuBackground::ChooseSpan(int progression) const {
  // Searching from the end makes the highest reached minimum win: with minimums 0, 3 and 6, a
  // progression of 5 gives index 1.
  for (int i = static_cast<int>(backgrounds.size()) - 1; i >= 0; --i)
    if (backgrounds[static_cast<std::size_t>(i)].minimumProgression <= progression) return i;
  return -1;
}

void MenuBackground::OnEnable() { StatManager::loadingCompleted.Subscribe(this, &MenuBackground::ShowForSavedProgress); }
void MenuBackground::OnDisable() {
  StatManager::loadingCompleted.Unsubscribe(this, &MenuBackground::ShowForSavedProgress);
}

void MenuBackground::OnFirstFrame() {
  _chosen = true;
  ShowForSavedProgress();
}

void MenuBackground::ShowForSavedProgress() {
  if (!_chosen) return;  // a load that completes before the first frame is seen there
  // Without the statistics service the default record's progression, 0, holds.
  const StatManager* sm = StatManager::instance();
  const int p = sm ? sm->storyProgression() : 0;
  const int span = ChooseSpan(p);
  Entity* next = span >= 0 ? backgrounds[static_cast<std::size_t>(span)].background.Get() : nullptr;
  Entity* shown = _shown.Get();
  // An unchanged pick is not switched off and on again; with no span reached, the old background
  // is just hidden.
  if (shown && shown != next) shown->SetActive(false);
  if (next) next->SetActive(true);
  _shown = next;
}

}  // namespace borvak
