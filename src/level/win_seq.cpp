#include "level/win_seq.h"

#include "level/game_manager.h"
#include "level/sequence_handler.h"

namespace borvak {

// An animation that reaches its end before the sequence was started must not end the level.
void WinSeq::EndOfSequence() {
  if (!WinHandler::playing) return;
  if (GameManager* gm = GameManager::instance()) gm->WinSeqEnd();
}

}  // namespace borvak
