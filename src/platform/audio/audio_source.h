#pragma once
// A component that plays clips through one source of the process-wide mixer. The source lives from the
// creation hook to the destruction hook, so one on an entity that survives scene loads plays on across them.
// Disabling the component stops it (back to the start); playOnCreate plays once, when it is first enabled.
// Change clip, loop, volume and mute at run time through the setters, which reach the mixer.
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source_id.h"
#include "platform/component.h"

namespace borvak {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  AssetRef<AudioClip> clip;
  bool loop = false;
  float volume = 1;  // 0..1
  bool playOnCreate = false;
  bool mute = false;

  // From the start, whatever the state. Ignored while the component is disabled or its entity inactive.
  void Play();
  void Stop();
  // Only a playing source pauses, and only a paused one resumes, where it was.
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  bool IsPaused() const;
  double Time() const;  // seconds into the clip

  // A new clip stops the source.
  void SetClip(AssetRef<AudioClip> newClip);
  void SetLoop(bool loops);
  void SetVolume(float newVolume);  // clamped to 0..1
  void SetMute(bool muted);
  AudioSourceId SourceId() const { return _id; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  void Ensure();
  void Release();
  float Gain() const { return mute ? 0.0f : volume; }

  AudioSourceId _id;
  bool _autoPlayed = false;
};

}  // namespace borvak
