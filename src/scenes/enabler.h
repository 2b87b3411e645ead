#pragma once
// Shows one group of entities and hides another, with an optional menu sound. Bound to buttons in the
// scenes; the story button, the workshop's statistics board and the costume shop build on it.
#include <vector>

#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/object.h"

namespace borvak {

class Enabler : public Component {
 public:
  std::vector<Ref<Entity>> enableObjects;
  std::vector<Ref<Entity>> disableObjects;
  AssetRef<AudioClip> activateSound;

  void Activate();

 private:
  static void EnableList(const std::vector<Ref<Entity>>& list);
  static void DisableList(const std::vector<Ref<Entity>>& list);
};

}  // namespace borvak
