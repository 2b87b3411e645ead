#pragma once
// Tobrin gives his own look away to whoever taps him often enough in one visit: the TOBRIN_TAPS_UNLOCK-th
// tap unlocks it at no cost and saves. Every tap plays his sound. The count starts at 0 on every visit.
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "workshop/workshop_component.h"

namespace borvak {

class TobrinTap : public WorkshopComponent {
 public:
  int TOBRIN_TAPS_UNLOCK = 100;
  AssetRef<AudioClip> tobrinSound;  // optional
  int tobrinTaps = 0;

  void TapReceived() override;
};

}  // namespace borvak
