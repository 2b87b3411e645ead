/*
 * Connects a component to one mixer source, which it creates on demand and destroys with itself.
 * The public fields hold the settings; setters change the field first and pass it on only if the
 * source exists, and Ensure sends the current values when it creates one. Mixer calls run under
 * the audio lock, each method taking its own guard.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_service.h"

namespace borvak {

AudioSource::~AudioSource() { Release(); }

void AudioSource::Ensure() {
  if (_id) return;
  auto guard = Audio::Lock();
  AudioMixer& m = Audio::Mixer();
  _id = m.CreateSource();
  m.SetClip(_id, clip.Shared());
  m.SetLoop(_id, loop);
  m.SetVolume(_id, Gain());
}

void AudioSource::Release() {
  if (!_id) return;
  auto guard = Audio::Lock();
  Audio::Mixer().DestroySource(_id);
  // Clearing the handle makes a second Release harmless, as when OnDestroyed is followed by the
  // destructor.
  _id = {};
}

void AudioSource::OnCreate() { Ensure(); }

void AudioSource::OnEnable() {
  // Automatic play happens once: disabling and enabling the component again does not restart the
  // sound.
  if (playOnCreate && !_autoPlayed) {
    _autoPlayed = true;
    Play();
  }
}

// Stops rather than pauses, so the place in the clip is lost.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroyed() { Release(); }

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) return;
  // Takes and releases the lock itself, so it must come before the guard below.
  Ensure();
  // Synthesised before the lock is taken, so the sound card's thread never waits for it.
  if (clip && Audio::Mixing()) clip->Prepare();
  auto guard = Audio::Lock();
  Audio::Mixer().Play(_id);
}

void AudioSource::Stop() {
  if (!_id) return;
  auto guard = Audio::Lock();
  Audio::Mixer().Stop(_id);
}

void AudioSource::Pause() {
  if (!_id) return;
  auto guard = Audio::Lock();
  Audio::Mixer().Pause(_id);
}

void AudioSource::UnPause() {
  // A paused source stays paused while the component is inactive.
  if (!_id || !IsActiveAndEnabled()) return;
  auto guard = Audio::Lock();
  Audio::Mixer().Resume(_id);
}

bool AudioSource::IsPlaying() const {
  if (!_id) return false;
  auto guard = Audio::Lock();
  return Audio::Mixer().IsPlaying(_id);
}

bool AudioSource::IsPaused() const {
  if (!_id) return false;
  auto guard = Audio::Lock();
  return Audio::Mixer().IsPaused(_id);
}

double AudioSource::Time() const {
  if (!_id) return 0;
  auto guard = Audio::Lock();
  return Audio::Mixer().Position(_id);
}

void AudioSource::SetClip(AssetRef<AudioClip> newClip) {
  clip = std::move(newClip);
  if (!_id) return;
  auto guard = Audio::Lock();
  Audio::Mixer().SetClip(_id, clip.Shared());
}

void AudioSource::SetLoop(bool loops) {
  loop = loops;
  if (!_id) return;
  auto guard = Audio::Lock();
  Audio::Mixer().SetLoop(_id, loop);
}

void AudioSource::SetVolume(float newVolume) {
  volume = std::clamp(newVolume, 0.0f, 1.0f);
  if (!_id) return;
  auto guard = Audio::Lock();
  Audio::Mixer().SetVolume(_id, Gain());
}

void AudioSource::SetMute(bool muted) {
  mute = muted;
  if (!_id) return;
  auto guard = Audio::Lock();
  // Sent as a volume, so play state and position are left as they are.
  Audio::Mixer().SetVolume(_id, Gain());
}

}  // namespace borvak
