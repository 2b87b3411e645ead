#pragma once
// A pickup lying in a lane: it scrolls with the field and, when the player runs into it, plays a sound,
// gives points with an optional popup, applies its own effect and goes back to the pickup pool.
#include <string_view>

#include "core/moving_object.h"
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/entity_template.h"

namespace borvak {

class Collectable : public StationaryObject {
 public:
  int points = 1000;
  AssetRef<AudioClip> collectSound;
  AssetRef<EntityTemplate> popup;

  // Called by the pickup generator for the pickups it makes ahead, so their popup is made ahead too. Not the
  // engine's creation hook: pickups the pool makes on demand leave their popup to the popup pool.
  void PregeneratePopup();
  virtual void Collected() {}
  virtual std::string_view Kind() const { return "collectable"; }

  void OnContactBegin(Collider& other) override;
};

}  // namespace borvak
