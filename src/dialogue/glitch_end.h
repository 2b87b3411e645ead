#pragma once
// Ends a level whose glitch has reached its maximum: play stops where it stands, the main camera's fade runs
// at `transitionSpeed`, and when the screen is black `blackedAudio` plays and, `postTransitionDelay` seconds
// of real time later, the story moves on (without a fade, at once). The maximum is announced again on every
// later step; the level ends once.
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace borvak {

class GlitchManager;
class Transition;

class GlitchEnd : public Component {
 public:
  float transitionSpeed = 0.5f;
  AssetRef<AudioClip> blackedAudio;
  float postTransitionDelay = 5.0f;

  void SceneEnd();
  void TransitionEnd();
  bool Ended() const { return _ended; }

  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  Routine AudioPlaying();
  static void Advance();

  Ref<GlitchManager> _glitch;
  Ref<Transition> _fade;
  bool _ended = false;
};

}  // namespace borvak
