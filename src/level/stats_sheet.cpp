/*
 * Fills the sheet's labels first and reveals them afterwards. UpdateStatDisplay writes the numbers
 * and hands the grade display its data, ShowBest prepares the best line, and ActivateStatDisplay
 * switches the entities on. ShowBest must come before the activation, which reads the flag it
 * sets. In story mode a tap then leads through LeaveStatDisplay to the GameManager.
 */
#include "level/stats_sheet.h"

#include <algorithm>

#include "core/input_manager.h"
#include "core/number_format.h"
#include "level/game_manager.h"
#include "level/grade_display.h"
#include "level/in_game_ui.h"
#include "platform/entity.h"
#include "platform/trace.h"
#include "platform/ui/ui_text.h"

namespace borvak {

namespace {
// A missing entity, or one without a text component, is skipped, so a sheet may leave out single
// values.
void Write(const Ref<Entity>& target, const std::string& text) {
  if (Entity* e = target.Get())
    if (UiText* t = e->GetComponent<UiText>()) t->SetText(text);
}
void Activate(const Ref<Entity>& target) {
  if (Entity* e = target.Get()) e->SetActive(true);
}
}  // namespace

std::string StatsSheet::FormatN(double value, int decimals) { return FormatNumber(value, decimals); }

void StatsSheet::UpdateStatDisplay(int totalScore, SnapshotData snap) {
  std::string time = FormatN(snap.added.totalTimePlayed, 2);
  time += " S";
  Write(timeVal, time);
  Write(scrapVal, FormatN(snap.added.scrapCollected, 0));
  Write(paintVal, FormatN(snap.added.paintCollected, 0));
  Write(dodgesVal, FormatN(isCliff ? snap.added.rocksDodged : snap.added.borvaksDodged, 0));
  Write(closeCallVal, FormatN(snap.added.closeCalls, 0));
  Write(totalScoreVal, FormatN(totalScore, 0));
  if (Entity* g = gradeDisplay.Get())
    if (GradeDisplay* gd = g->GetComponent<GradeDisplay>()) gd->SetGrade(totalScore, snap);
}

// Arcade only: the story's levels share their slots with the arcade levels, and their sheet is about the story.
void StatsSheet::ShowBest(int totalScore, int bestBefore) {
  if (!GameManager::IsArcadeMode()) return;
  // Only a higher score is new: with a best of 500, a total of 500 still shows the old best. A
  // first score of 300 beats the -1 that stands for none, while a total of 0 does not and shows
  // the best as 0.
  Write(bestVal, totalScore > 0 && totalScore > bestBefore ? newBestText : bestText + FormatN(std::max(bestBefore, 0), 0));
  _showBest = true;
}

void StatsSheet::ActivateStatDisplay() {
  Activate(darkener);
  Activate(background);
  if (_showBest) Activate(bestVal);
  for (const Ref<Entity>* e : {&timeVal, &scrapVal, &paintVal, &dodgesVal, &closeCallVal, &totalScoreVal}) Activate(*e);
  Activate(gradeDisplay);
  if (Entity* g = gradeDisplay.Get())
    if (GradeDisplay* gd = g->GetComponent<GradeDisplay>()) gd->Activate();
  if (GameManager::IsArcadeMode()) {
    for (const Ref<Entity>& e : retryOptions) Activate(e);
  } else if (!_input) {
    // Added once and remembered: a second activation would otherwise subscribe again, and one tap
    // would call LeaveStatDisplay twice.
    InputManager* input = GetEntity()->AddComponent<InputManager>();
    input->tapEvent.Subscribe(this, &StatsSheet::LeaveStatDisplay);
    _input = input;
  }
  InGameUI::Hide();
  if (Trace::Enabled()) {
    const Entity* g = gradeDisplay.Get();
    const GradeDisplay* gd = g ? g->GetComponent<GradeDisplay>() : nullptr;
    nlohmann::json fields = {{"name", "stats_sheet"}};
    // The grade is left out of the trace when there is no grade display to ask.
    if (gd) fields["grade"] = GradeDisplay::GradeName(gd->CurrentGrade());
    Trace::Emit("sequence", fields);
  }
}

void StatsSheet::LeaveStatDisplay() {
  if (GameManager::IsArcadeMode()) return;
  if (GameManager* gm = GameManager::instance()) gm->StatDisplayEnd();
}

}  // namespace borvak
