#pragma once
// The game's one audio service, living for the whole run: a music player, a pause-music player, a pool of
// effect players that only grows (a new player only when every one is busy) and a looping talk-sound player
// made on first use. A later scene's copy tells the surviving service which music its scene wants, then
// goes away.
#include <algorithm>
#include <vector>

#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/audio/audio_source.h"

namespace borvak {

class SoundManager : public Component {
 public:
  using Clip = AssetRef<AudioClip>;

  static SoundManager* instance() { return _instance.Get(); }
  static float musicVolume;
  static float sfxVolume;

  int startingSikfxPlayers = 3;
  // Where the music sits under the effects: a music player's volume is the music volume times this, so a
  // dodge or a hit is heard over any song. 0..1.
  float musicLevel = 1.0f;
  bool overrideMusic = false;
  Clip playMusic;
  // "Musix" is the game's own word for music clips, "sikfx" for sound effects; scene data uses both.
  Clip menuMusix, gameMusix, credMusix, retryMusix, pauseMusix;
  std::vector<Clip> selectGameMusix;
  std::vector<Clip> hitSFX, pickSFX;
  Clip rightDodgeSFX, leftDodgeSFX, closeCallSFX, gameWinSFX, gameOverSFX, waveClearSFX, perfectWaveSFX;

  // Volume.
  void SetMusicVolume(float volume);
  void SetSFXVolume(float volume);

  // Music.
  void PlayMusic(const Clip& musix);
  void StartMenuMusic(const Clip& clip);
  void StartCreditMusic();
  void StartGameMusic();
  void PlayGameMusic(const Clip& song);
  void FadeGameMusic(float fadeTime);
  void StopIfFading();
  void StopMusic();
  bool IsMusicPlaying() const;

  // Pause.
  void PauseAll();
  void StartPauseMusic();
  void ResumeMusic();
  void StopAll();

  // Effects. After the game is over (the level says when) only those allowed after the game are heard.
  void SetGameOver(bool over) { _gameOver = over; }
  void PlaySingleClip(const Clip& clip, bool allowAfterGame, bool loops);
  void PlaySingleClip(const Clip& clip) { PlaySingleClip(clip, false, false); }
  void PlayHitSound();
  void PlayUnderneathSoundOnce();
  void PlayPickupSound();
  void PlayPickupSound(const Clip& sound) { PlaySingleClip(sound); }
  void PlaySpookSound(const Clip& sound) { PlaySingleClip(sound); }
  void PlayWaveClearSound(const Clip& inWaveClearSound);
  void PlayPerfectWaveSound(const Clip& inPerfectWaveSound);
  void PlayRetrySound() { PlaySingleClip(retryMusix, true, false); }
  void PlayMenuClip(const Clip& clip) { PlaySingleClip(clip, true, false); }
  void PlayTestSound(const Clip& clip) { PlaySingleClip(clip, true, false); }
  void PlayAdvanceSound(const Clip& clip) { PlaySingleClip(clip); }
  void PlayRightDodgeSound() { PlaySingleClip(rightDodgeSFX); }
  void PlayLeftDodgeSound() { PlaySingleClip(leftDodgeSFX); }
  void PlayCloseCallSound() { PlaySingleClip(closeCallSFX); }

  // Result sounds: they stop everything else and ignore the game-over rule.
  void PlaySilentSingleClip(const Clip& clip);
  void PlayGameWinSound() { PlaySilentSingleClip(gameWinSFX); }
  void PlayGameOverSound(const Clip& inGameOverSound);

  // Dialogue audio.
  void PlayScriptClip(const Clip& clip, bool loops, bool isMusic);
  void StartScriptDialogueSnd(const Clip& clip);
  void StopScriptDialogueSnd();

  // For tests and the trace.
  AudioSource* MusicPlayer() const { return _musixPlayer.Get(); }
  AudioSource* PausePlayer() const { return _pausePlayer.Get(); }
  AudioSource* TalkPlayer() const { return _scriptDialogueSnd.Get(); }
  const std::vector<Ref<AudioSource>>& EffectPlayers() const { return _gameSikfx; }
  bool IsPaused() const { return _isPaused; }
  bool IsFading() const { return static_cast<bool>(_gameMusixFade); }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float MusicLevel() const { return std::clamp(musicLevel, 0.0f, 1.0f); }
  // After every load of the save record: the volumes it holds.
  void ApplySavedVolumes();
  AudioSource* AddPlayer(bool music, bool loops);
  void StartMusic(AudioSource* player, const Clip& clip, bool loops);
  void StartSceneMusic(bool wantsOverride, const Clip& wanted);
  Routine FadeOut(Ref<AudioSource> source, float fadeTime);

  static Ref<SoundManager> _instance;
  Ref<AudioSource> _musixPlayer, _pausePlayer, _scriptDialogueSnd;
  std::vector<Ref<AudioSource>> _gameSikfx;
  RoutineHandle _gameMusixFade;
  bool _isPaused = false;
  bool _gameOver = false;
};

}  // namespace borvak
