/*
 * Listens for the record's loading only while enabled, and also refreshes at once, so a record
 * read before the label appeared is shown too.
 */
#include "scenes/best_score_label.h"

#include "core/number_format.h"
#include "persistence/stat_manager.h"
#include "platform/entity.h"
#include "platform/ui/ui_text.h"

namespace borvak {

void BestScoreLabel::Refresh() {
  UiText* text = GetComponent<UiText>();
  if (!text) return;
  const StatManager* stats = StatManager::instance();
  // With no stat manager, -1 fails the test below just as a zero score does.
  const int best = stats ? stats->retrieveHighScore(level) : -1;
  text->SetText(best > 0 ? prefix + FormatNumber(best, 0) : noneText);
}

void BestScoreLabel::OnEnable() {
  StatManager::loadingCompleted.Subscribe(this, &BestScoreLabel::Refresh);
  Refresh();
}

void BestScoreLabel::OnDisable() { StatManager::loadingCompleted.Unsubscribe(this, &BestScoreLabel::Refresh); }

}  // namespace borvak
