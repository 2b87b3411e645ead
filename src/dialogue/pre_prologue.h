#pragma once
// The story's opening: everything still sounding stops and the opening clip plays once as the scene begins.
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"

namespace borvak {

class PrePrologue : public Component {
 public:
  AssetRef<AudioClip> playClip;

  void OnFirstFrame() override;
};

}  // namespace borvak
