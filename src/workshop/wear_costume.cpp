/*
 * Ties the page's costume to the stored story look. Wear changes the choice and then refreshes,
 * and the label is worked out by asking StoryLook again, so it shows the stored choice and not a
 * flag kept here.
 */
#include "workshop/wear_costume.h"

#include <cstdio>

#include "persistence/stat_manager.h"
#include "platform/trace.h"
#include "platform/ui/ui_text.h"
#include "workshop/costume_data.h"
#include "workshop/costume_trace.h"
#include "workshop/story_look.h"

namespace borvak {

bool WearCostume::IsWorn() const {
  const CostumeData* data = costumeData.Get();
  if (!data) return false;
  Definitions::Costume worn = Definitions::Costume::ACE;
  // Set back to the default, since a false result makes no promise about what the argument holds.
  if (!StoryLook::Chosen(worn)) worn = Definitions::Costume::ACE;
  return worn == data->GetCostume();
}

void WearCostume::Wear() {
  const CostumeData* data = costumeData.Get();
  const StatManager* stats = StatManager::instance();
  if (!data || !stats || !stats->isCostumeUnlocked(data->GetCostume())) return;
  std::string error;
  // A failed write is only reported, because the choice still holds for this run.
  if (!StoryLook::Choose(data->GetCostume(), error)) std::fprintf(stderr, "borvak: %s\n", error.c_str());
  Trace::Emit("costume_worn", {{"costume", CostumeTrace::Name(data->GetCostume())}});
  Refresh();
}

void WearCostume::OnEnable() { Refresh(); }

void WearCostume::Refresh() {
  if (UiText* t = label.Get()) t->SetText(IsWorn() ? wearingText : wearText);
}

}  // namespace borvak
