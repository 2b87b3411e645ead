/*
 * Plays the collected game-over parts once: the first frame gathers them and clears a static flag,
 * which StartSequence sets and Hide leaves set, so a second start does nothing.
 */
#include "level/game_over_handler.h"

#include "platform/entity.h"
#include "platform/trace.h"

namespace borvak {

bool GameOverHandler::playing = false;
SequenceParts GameOverHandler::_parts;

void GameOverHandler::OnFirstFrame() {
  _parts.Collect(*GetEntity());
  playing = false;
}

void GameOverHandler::StartSequence() {
  if (playing) return;
  playing = true;
  _parts.Play("gameover");
  _parts.ShowImages(true);
  if (Trace::Enabled()) Trace::Emit("sequence", {{"name", "game_over"}});
}

void GameOverHandler::Hide() {
  _parts.ShowImages(false);
  _parts.EnableAnims(false);
}

}  // namespace borvak
