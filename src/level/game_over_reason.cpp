/*
 * Fills the label when the level's game-over sequence begins and empties it when that ends. Both
 * moments come from events of the level controller, subscribed on the first frame and dropped on
 * destruction.
 */
#include "level/game_over_reason.h"

#include "level/game_manager.h"
#include "platform/entity.h"
#include "platform/ui/ui_text.h"

namespace borvak {

const std::string& GameOverReason::TextFor(std::string_view reason) const {
  // Static, so the reference returned for an unknown reason outlives the call.
  static const std::string none;
  if (reason == "time") return timeText;
  if (reason == "deathplane") return edgeText;
  if (reason == "killed") return gooText;
  if (reason == "boss") return bossText;
  return none;
}

void GameOverReason::OnFirstFrame() {
  _text = GetComponent<UiText>();
  Clear();
  // Without a controller on the first frame nothing is subscribed, so the label stays empty and
  // OnDestroyed has nothing to undo.
  if (GameManager* gm = GameManager::instance()) {
    gm->gameOverSequenceBegins.Subscribe(this, &GameOverReason::Show);
    gm->gameOverSequenceEnded.Subscribe(this, &GameOverReason::Clear);
    _subscribed = true;
  }
}

void GameOverReason::OnDestroyed() {
  if (!_subscribed) return;
  if (GameManager* gm = GameManager::instance()) {
    gm->gameOverSequenceBegins.Unsubscribe(this, &GameOverReason::Show);
    gm->gameOverSequenceEnded.Unsubscribe(this, &GameOverReason::Clear);
  }
}

void GameOverReason::Show() {
  const GameManager* gm = GameManager::instance();
  if (UiText* text = _text.Get(); text && gm) text->text = TextFor(gm->LossReason());
}

// The label keeps its room between losses, and has it from the start for the longest reason.
void GameOverReason::Clear() {
  if (UiText* text = _text.Get()) text->text.clear();
}

void GameOverReason::OnPrepare() {
  if (UiText* text = GetComponent<UiText>())
    for (const std::string* s : {&timeText, &edgeText, &gooText, &bossText})
      text->text.reserve(s->size());
}

}  // namespace borvak
