/*
 * Works out the whole display afresh on each enabling: the costume is resolved first, ownership
 * then decides what is visible, and only an unowned costume has its price looked up and written.
 */
#include "workshop/cost_writer.h"

#include "persistence/stat_manager.h"
#include "platform/entity.h"
#include "platform/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_text.h"
#include "workshop/costume_data.h"

namespace borvak {

namespace {
void Show(const Ref<UiText>& label, bool shown) {
  // Switches the label's whole entity, not only its text.
  if (UiText* t = label.Get()) t->GetEntity()->SetActive(shown);
}
}  // namespace

void CostWriter::OnEnable() {
  // The result is stored back, so the field holds the page's costume from here on.
  costume = CostumeData::Of(costumeData, costume);
  const StatManager* stats = StatManager::instance();
  // Without the statistics service only a default costume counts as owned.
  const bool unlocked = stats ? stats->isCostumeUnlocked(costume) : Definitions::IsCostumeDefault(costume);
  Show(scrapText, !unlocked);
  Show(paintText, !unlocked);
  for (const Ref<Entity>& e : otherObjects)
    if (Entity* live = e.Get()) live->SetActive(!unlocked);
  if (unlocked) {
    if (Button* b = costumeButton.Get()) b->SetInteractable(false);
    return;
  }
  const ResourceCost price = Definitions::GetCostumeCost(costume);
  if (UiText* t = scrapText.Get()) t->SetText(NumberFormat::AtLeastTwoDigits(price.scrap));
  if (UiText* t = paintText.Get()) t->SetText(NumberFormat::AtLeastTwoDigits(price.paint));
}

}  // namespace borvak
