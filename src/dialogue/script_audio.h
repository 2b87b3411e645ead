#pragma once
// One named audio cue of a dialogue scene, played by the "play" command.
#include <string>

#include "platform/assets.h"
#include "platform/audio/audio_clip.h"

namespace borvak {

struct ScriptAudio {
  std::string name;  // the track name scripts use
  AssetRef<AudioClip> clip;
  bool silence = false;         // stop every sound first
  bool loops = false;           // loop the clip (as an effect)
  bool useMusicVolume = false;  // play it as the music: on the music player, looping, after stopping the rest
};

}  // namespace borvak
