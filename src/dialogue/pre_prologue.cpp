/*
 * Stops all sound before starting the clip, since the reverse order would silence it.
 */
#include "dialogue/pre_prologue.h"

#include "audio/sound_manager.h"

namespace borvak {

void PrePrologue::OnFirstFrame() {
  SoundManager* sm = SoundManager::instance();
  if (!sm) return;
  sm->StopAll();
  sm->PlaySingleClip(playClip, true, false);
}

}  // namespace borvak
