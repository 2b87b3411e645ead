/*
 * Binds text names to members of Animator and AudioSource in the shared Registry, giving each
 * component its fields and operations. Animator::OnEvent looks operations up by name, so a renamed
 * string here no longer matches events that use the old one.
 */
#include "platform/anim/animation_registration.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/registry.h"

namespace borvak {

void RegisterAnimationAndAudio() {
  Registry& r = Registry::Get();
  // Play, SetTrigger and ResetTrigger are overloaded, so the operations use wrappers with a single
  // signature that a member pointer can name.
  r.Component<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Field("otherControllers", &Animator::otherControllers)
      .Op("Play", &Animator::PlayState)
      .Op("SetTrigger", &Animator::SetTriggerNamed)
      .Op("ResetTrigger", &Animator::ResetTriggerNamed)
      .Op("SetSpeed", &Animator::SetSpeed);
  r.Component<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("playOnCreate", &AudioSource::playOnCreate)
      .Field("mute", &AudioSource::mute)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause)
      .Op("SetVolume", &AudioSource::SetVolume);
}

}  // namespace borvak
