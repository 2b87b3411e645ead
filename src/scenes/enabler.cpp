/*
 * Activates one list of entities, deactivates the other, then plays the sound if one is set.
 */
#include "scenes/enabler.h"

#include "audio/sound_manager.h"

namespace borvak {

void Enabler::EnableList(const std::vector<Ref<Entity>>& list) {
  for (const Ref<Entity>& e : list)
    if (e) e->SetActive(true);
}

void Enabler::DisableList(const std::vector<Ref<Entity>>& list) {
  for (const Ref<Entity>& e : list)
    if (e) e->SetActive(false);
}

void Enabler::Activate() {
  // Disabling runs second, so an entity in both lists ends up inactive.
  EnableList(enableObjects);
  DisableList(disableObjects);
  if (activateSound)
    if (SoundManager* snd = SoundManager::instance()) snd->PlayMenuClip(activateSound);
}

}  // namespace borvak
