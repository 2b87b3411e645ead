/*
 * Plays music and sound effects through audio sources added to one entity, which the static
 * _instance points to from OnCreate on. Music requests mostly run through StopAll and then
 * StartMusic, while ordinary effects go through PlaySingleClip, which takes an idle player from
 * _gameSikfx. The volume setters store a clamped static value and push it to existing players;
 * AddPlayer reads the same values, so players made later match. OnCreate has to run before
 * OnEnable, which compares against _instance.
 */
#include "audio/sound_manager.h"

#include <algorithm>

#include "persistence/stat_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/entity.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace borvak {

Ref<SoundManager> SoundManager::_instance;
// Static, so VolumeSlider::CurrentVolume can read both even when no service exists.
float SoundManager::musicVolume = 1.0f;
float SoundManager::sfxVolume = 1.0f;

namespace {
// Returns a reference into the list, or to one shared empty clip when the list is empty. Callers
// need no check of their own, because the play methods start nothing for an empty clip.
const SoundManager::Clip& Pick(const std::vector<SoundManager::Clip>& list) {
  static const SoundManager::Clip none;
  if (list.empty()) return none;
  return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void SoundManager::OnCreate() {
  // A second copy hands its music choice to the live service, clears the pause flag there and
  // destroys its own entity. It returns before adding any players, so the pool and music players
  // are not doubled.
  if (SoundManager* live = _instance.Get(); live && live != this) {
    live->_isPaused = false;
    live->StartSceneMusic(overrideMusic, playMusic);
    Entity::Destroy(GetEntity());
    return;
  }
  _instance = this;
  if (!GetEntity()->Parent()) GetEntity()->SetSurvivesSceneLoad(true);
  _gameSikfx.clear();
  for (int i = 0; i < startingSikfxPlayers; ++i) _gameSikfx.emplace_back(AddPlayer(false, false));
  _musixPlayer = AddPlayer(true, true);
  _pausePlayer = AddPlayer(true, true);
  StartSceneMusic(overrideMusic, playMusic);
}

// Only the surviving service follows the record; a scene's copy goes at once.
void SoundManager::OnEnable() {
  if (_instance.Get() == this) StatManager::loadingCompleted.Subscribe(this, &SoundManager::ApplySavedVolumes);
}
// Unconditional, so a copy that never subscribed makes this call too.
void SoundManager::OnDisable() { StatManager::loadingCompleted.Unsubscribe(this, &SoundManager::ApplySavedVolumes); }

void SoundManager::ApplySavedVolumes() {
  if (StatManager* stats = StatManager::instance()) {
    SetMusicVolume(stats->sd.musixVolume);
    SetSFXVolume(stats->sd.sfxVolume);
  }
}

AudioSource* SoundManager::AddPlayer(bool music, bool loops) {
  AudioSource* s = GetEntity()->AddComponent<AudioSource>();
  s->SetLoop(loops);
  // Only music is scaled by MusicLevel: with musicVolume 0.5 and musicLevel 0.8 the player gets
  // 0.4, while an effect player gets sfxVolume unchanged.
  s->SetVolume(music ? musicVolume * MusicLevel() : sfxVolume);
  return s;
}

// The override needs both the flag and a non-empty clip. Otherwise the empty argument makes
// StartMenuMusic fall back to menuMusix.
void SoundManager::StartSceneMusic(bool wantsOverride, const Clip& wanted) {
  if (wantsOverride && wanted) PlayMusic(wanted);
  else StartMenuMusic({});
}

void SoundManager::StartMusic(AudioSource* player, const Clip& clip, bool loops) {
  if (!player) return;
  // The clip is set before the empty check, so an empty one replaces the previous clip and then
  // nothing is played or traced.
  player->SetClip(clip);
  player->SetLoop(loops);
  if (!clip) return;
  player->Play();
  if (Trace::Enabled()) Trace::Emit("music", {{"clip", clip.Name()}});
}

// ---- Volume ----

void SoundManager::SetMusicVolume(float volume) {
  musicVolume = std::clamp(volume, 0.0f, 1.0f);
  // The pause player is included so that its music follows the same setting as the main track.
  for (const Ref<AudioSource>* r : {&_musixPlayer, &_pausePlayer})
    if (AudioSource* s = r->Get()) s->SetVolume(musicVolume * MusicLevel());
}

void SoundManager::SetSFXVolume(float volume) {
  sfxVolume = std::clamp(volume, 0.0f, 1.0f);
  for (const Ref<AudioSource>& r : _gameSikfx)
    if (AudioSource* s = r.Get()) s->SetVolume(sfxVolume);
}

// ---- Music ----

void SoundManager::PlayMusic(const Clip& musix) {
  StopAll();
  StartMusic(_musixPlayer.Get(), musix, true);
}

void SoundManager::StartMenuMusic(const Clip& clip) {
  StopAll();
  StartMusic(_musixPlayer.Get(), clip ? clip : menuMusix, true);
}

void SoundManager::StartCreditMusic() {
  StopAll();
  StartMusic(_musixPlayer.Get(), credMusix, true);
}

void SoundManager::StartGameMusic() {
  StopAll();
  PlayGameMusic({});
}

// Unlike StartGameMusic this does not call StopAll, so running effects play on while the song
// changes.
void SoundManager::PlayGameMusic(const Clip& song) {
  StopIfFading();
  // The random pick needs at least two entries; with none or one, gameMusix is used. A non-empty
  // song wins over both.
  const Clip& chosen = song ? song : (selectGameMusix.size() > 1 ? Pick(selectGameMusix) : gameMusix);
  StartMusic(_musixPlayer.Get(), chosen, true);
}

void SoundManager::FadeGameMusic(float fadeTime) {
  // Ends an earlier fade first, so two routines never lower the same player at once.
  StopIfFading();
  if (AudioSource* s = _musixPlayer.Get()) _gameMusixFade = StartRoutine(FadeOut(s, fadeTime));
}

void SoundManager::StopIfFading() {
  if (_gameMusixFade) StopRoutine(_gameMusixFade);
  // IsFading reads this handle, so it must be emptied along with the stop.
  _gameMusixFade = {};
}

void SoundManager::StopMusic() {
  if (AudioSource* s = _musixPlayer.Get()) s->Stop();
}

bool SoundManager::IsMusicPlaying() const {
  const AudioSource* s = _musixPlayer.Get();
  return s && s->IsPlaying();
}

// Lowers the volume in a straight line from its value at the start, then stops the player and puts
// that value back for the next song. From 0.5 with fadeTime 2 and frames of 0.5 s, each frame
// takes off 0.125, reaching zero after four.
Routine SoundManager::FadeOut(Ref<AudioSource> source, float fadeTime) {
  AudioSource* s = source.Get();
  if (!s) co_return;
  const float initial = s->volume;
  // The reference is resolved again after each wait, because the player may have gone in the
  // meantime.
  while ((s = source.Get()) && s->volume > 0) {
    // A fadeTime of zero or less drops straight to silence and avoids the division.
    const float next = fadeTime > 0 ? s->volume - initial * Time::DeltaTime() / fadeTime : 0.0f;
    s->SetVolume(std::max(next, 0.0f));
    co_await NextFrame{};
  }
  if ((s = source.Get())) {
    s->Stop();
    s->SetVolume(initial);
  }
  _gameMusixFade = {};
}

// ---- Pause ----

void SoundManager::PauseAll() {
  if (AudioSource* t = _scriptDialogueSnd.Get()) t->Pause();
  if (AudioSource* m = _musixPlayer.Get()) m->Pause();
  // Effects are stopped, not paused, so ResumeMusic does not bring them back; talk and music keep
  // their place.
  for (const Ref<AudioSource>& r : _gameSikfx)
    if (AudioSource* s = r.Get()) s->Stop();
  _isPaused = true;
}

void SoundManager::StartPauseMusic() {
  // Goes straight to StartMusic because StopAll would end the paused music and talk that
  // ResumeMusic continues.
  if (pauseMusix) StartMusic(_pausePlayer.Get(), pauseMusix, true);
}

void SoundManager::ResumeMusic() {
  if (AudioSource* p = _pausePlayer.Get()) p->Stop();
  if (AudioSource* t = _scriptDialogueSnd.Get()) t->UnPause();
  if (AudioSource* m = _musixPlayer.Get()) m->UnPause();
  _isPaused = false;
}

void SoundManager::StopAll() {
  if (AudioSource* t = _scriptDialogueSnd.Get()) t->Stop();
  if (AudioSource* p = _pausePlayer.Get()) p->Stop();
  if (AudioSource* m = _musixPlayer.Get()) m->Stop();
  for (const Ref<AudioSource>& r : _gameSikfx)
    if (AudioSource* s = r.Get()) s->Stop();
}

// ---- Effects ----

void SoundManager::PlaySingleClip(const Clip& clip, bool allowAfterGame, bool loops) {
  // Once _gameOver is set, a clip without allowAfterGame is dropped before any player is touched.
  if (!allowAfterGame && _gameOver) return;
  AudioSource* player = nullptr;
  for (const Ref<AudioSource>& r : _gameSikfx)
    if (AudioSource* s = r.Get(); s && !s->IsPlaying()) {
      player = s;
      break;
    }
  if (!player) {
    player = AddPlayer(false, false);
    _gameSikfx.emplace_back(player);
  }
  player->SetClip(clip);
  // Set on every use, since a pooled player may still carry the loop setting of its last clip. A
  // looping clip keeps its player busy until something stops it.
  player->SetLoop(loops);
  if (!clip) return;
  player->Play();
  if (Trace::Enabled()) Trace::Emit("sfx", {{"clip", clip.Name()}});
}

void SoundManager::PlayHitSound() { PlaySingleClip(Pick(hitSFX)); }
void SoundManager::PlayUnderneathSoundOnce() { PlaySingleClip(Pick(hitSFX)); }
// One standard clip needs no draw, and pickups must not move the game's random draws that follow.
void SoundManager::PlayPickupSound() { PlaySingleClip(pickSFX.size() == 1 ? pickSFX.front() : Pick(pickSFX)); }

void SoundManager::PlayWaveClearSound(const Clip& inWaveClearSound) {
  PlaySingleClip(inWaveClearSound ? inWaveClearSound : waveClearSFX);
}

void SoundManager::PlayPerfectWaveSound(const Clip& inPerfectWaveSound) {
  // Falls back twice: the given clip, then perfectWaveSFX, then waveClearSFX.
  PlaySingleClip(inPerfectWaveSound ? inPerfectWaveSound : (perfectWaveSFX ? perfectWaveSFX : waveClearSFX));
}

void SoundManager::PlaySilentSingleClip(const Clip& clip) {
  StopAll();
  // Uses the first pool player, which StopAll has just freed. With an empty pool nothing plays, as
  // no player is added here.
  if (_gameSikfx.empty()) return;
  AudioSource* first = _gameSikfx.front().Get();
  if (!first) return;
  first->SetClip(clip);
  if (!clip) return;
  first->Play();
  if (Trace::Enabled()) Trace::Emit("sfx", {{"clip", clip.Name()}});
}

void SoundManager::PlayGameOverSound(const Clip& inGameOverSound) {
  PlaySilentSingleClip(inGameOverSound ? inGameOverSound : gameOverSFX);
}

// ---- Dialogue audio ----

void SoundManager::PlayScriptClip(const Clip& clip, bool loops, bool isMusic) {
  // PlayMusic always loops, so the loops argument matters only for effects, which are also allowed
  // after the game is over.
  if (isMusic) PlayMusic(clip);
  else PlaySingleClip(clip, true, loops);
}

void SoundManager::StartScriptDialogueSnd(const Clip& clip) {
  if (!_scriptDialogueSnd) _scriptDialogueSnd = AddPlayer(false, true);
  AudioSource* t = _scriptDialogueSnd.Get();
  if (!t) return;
  if (t->IsPlaying()) t->Stop();
  t->SetClip(clip);
  t->SetLoop(true);
  t->Play();
  // Started first and then paused, so that talk begun during a pause stays silent until
  // ResumeMusic unpauses it.
  if (_isPaused) t->Pause();
}

void SoundManager::StopScriptDialogueSnd() {
  if (AudioSource* t = _scriptDialogueSnd.Get()) t->Stop();
}

}  // namespace borvak
