/*
 * Describes the audio components to the registry: the members it can reach as fields and the
 * methods it can call as operations, each under a string name. Nothing is created or played here,
 * as the calls only store pointers to members under those names. It runs as one step of
 * RegisterEverything.
 */
#include "audio/audio_components.h"

#include "audio/menu_music.h"
#include "audio/sound_manager.h"
#include "audio/volume_slider.h"
#include "platform/registry.h"
#include "platform/ui/selectable.h"

namespace borvak {

void RegisterAudioComponents() {
  Registry& r = Registry::Get();
  using SM = SoundManager;
  // The strings repeat the spelling of the members exactly, including startingSikfxPlayers and the
  // Musix names. The compiler checks the member pointers but not the strings, so renaming a member
  // leaves its registered name as it was, and a mistyped string still compiles.
  r.Component<SM>("SoundManager")
      .Field("startingSikfxPlayers", &SM::startingSikfxPlayers)
      .Field("musicLevel", &SM::musicLevel)
      .Field("overrideMusic", &SM::overrideMusic)
      .Field("playMusic", &SM::playMusic)
      .Field("menuMusix", &SM::menuMusix)
      .Field("gameMusix", &SM::gameMusix)
      .Field("credMusix", &SM::credMusix)
      .Field("retryMusix", &SM::retryMusix)
      .Field("pauseMusix", &SM::pauseMusix)
      .Field("selectGameMusix", &SM::selectGameMusix)
      .Field("hitSFX", &SM::hitSFX)
      .Field("pickSFX", &SM::pickSFX)
      .Field("rightDodgeSFX", &SM::rightDodgeSFX)
      .Field("leftDodgeSFX", &SM::leftDodgeSFX)
      .Field("closeCallSFX", &SM::closeCallSFX)
      .Field("gameWinSFX", &SM::gameWinSFX)
      .Field("gameOverSFX", &SM::gameOverSFX)
      .Field("waveClearSFX", &SM::waveClearSFX)
      .Field("perfectWaveSFX", &SM::perfectWaveSFX)
      .Op("SetMusicVolume", &SM::SetMusicVolume)
      .Op("SetSFXVolume", &SM::SetSFXVolume)
      .Op("StartCreditMusic", &SM::StartCreditMusic)
      .Op("StartGameMusic", &SM::StartGameMusic)
      .Op("FadeGameMusic", &SM::FadeGameMusic)
      .Op("StopIfFading", &SM::StopIfFading)
      .Op("StopMusic", &SM::StopMusic)
      .Op("StopAll", &SM::StopAll)
      .Op("PlayHitSound", &SM::PlayHitSound)
      .Op("PlayRetrySound", &SM::PlayRetrySound)
      .Op("PlayGameWinSound", &SM::PlayGameWinSound)
      .Op("StopScriptDialogueSnd", &SM::StopScriptDialogueSnd);
  // Registered by name alone, since its only behaviour is in OnCreate and it has no fields to
  // fill.
  r.Component<MenuMusic>("MenuMusic");
  // Gives the nested enum's values their text names, just before the slider class that declares
  // it.
  r.Enum<VolumeSlider::VolumeType>("VolumeType", {{"MUSIC_VOLUME", VolumeSlider::VolumeType::MUSIC_VOLUME},
                                                  {"SFX_VOLUME", VolumeSlider::VolumeType::SFX_VOLUME}});
  // Selectable must already be in the registry at this point, because the registry checks that a
  // base comes before the classes built on it. Only what the slider adds is listed here.
  r.Component<VolumeSlider>("VolumeSlider")
      .Base<Selectable>()
      .Field("volumeType", &VolumeSlider::volumeType)
      .Field("sprites", &VolumeSlider::sprites)
      .Field("leftExtentBias", &VolumeSlider::leftExtentBias)
      .Field("rightExtentBias", &VolumeSlider::rightExtentBias)
      .Field("testSFXs", &VolumeSlider::testSFXs)
      .Field("waitPlaySFX", &VolumeSlider::waitPlaySFX)
      .Op("UpdateSliderPosition", &VolumeSlider::UpdateSliderPosition);
}

}  // namespace borvak
