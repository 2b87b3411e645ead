#include "level/over_seq.h"

#include "level/game_manager.h"
#include "level/sequence_handler.h"

namespace borvak {

// An animation that reaches its end before the sequence was started must not end the level.
void OverSeq::EndOfSequence() {
  if (!GameOverHandler::playing) return;
  if (GameManager* gm = GameManager::instance()) gm->GameOverSeqEnd();
}

}  // namespace borvak
