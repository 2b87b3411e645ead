/*
 * Asks the sound service for the credit music on creation, and stays silent when there is no such
 * service.
 */
#include "audio/menu_music.h"

#include "audio/sound_manager.h"

namespace borvak {

void MenuMusic::OnCreate() {
  if (SoundManager* sm = SoundManager::instance()) sm->StartCreditMusic();
}

}  // namespace borvak
