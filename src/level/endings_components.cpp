#include "level/endings_components.h"

#include <memory>

#include "audio/menu_music.h"
#include "audio/replace_music.h"
#include "audio/sound_manager.h"
#include "audio/volume_slider.h"
#include "level/game_over_handler.h"
#include "level/grade_display.h"
#include "level/over_seq.h"
#include "level/pause_handler.h"
#include "level/paused_input_handler.h"
#include "level/retry_menu.h"
#include "level/retry_options.h"
#include "level/stats_sheet.h"
#include "level/unpause_countdown.h"
#include "level/wave_clear.h"
#include "level/win_handler.h"
#include "level/win_seq.h"
#include "platform/anim/animator_behaviours.h"
#include "platform/registry.h"
#include "platform/ui/selectable.h"
#include "widgets/anim_button.h"
#include "widgets/enable_validator.h"
#include "widgets/prob_sprite.h"
#include "widgets/quick_disabler.h"
#include "widgets/quit_on_click.h"
#include "widgets/random_animation.h"
#include "widgets/select_on_input.h"
#include "widgets/signaled_animation.h"
#include "widgets/single_animation.h"
#include "widgets/sliding_object.h"
#include "widgets/triggered_animation.h"

namespace borvak {

void RegisterEndingsComponents() {
  Registry& r = Registry::Get();

  r.Component<WaveClear>("WaveClear").Field("useChildren", &WaveClear::useChildren).Field("overrides", &WaveClear::overrides);
  r.Component<GameOverHandler>("GameOverHandler");
  r.Component<WinHandler>("WinHandler");
  r.Component<OverSeq>("OverSeq").Op("EndOfSequence", &OverSeq::EndOfSequence);
  r.Component<WinSeq>("WinSeq").Op("EndOfSequence", &WinSeq::EndOfSequence);
  r.Component<StatsSheet>("StatsSheet")
      .Field("darkener", &StatsSheet::darkener)
      .Field("background", &StatsSheet::background)
      .Field("timeVal", &StatsSheet::timeVal)
      .Field("scrapVal", &StatsSheet::scrapVal)
      .Field("paintVal", &StatsSheet::paintVal)
      .Field("dodgesVal", &StatsSheet::dodgesVal)
      .Field("closeCallVal", &StatsSheet::closeCallVal)
      .Field("totalScoreVal", &StatsSheet::totalScoreVal)
      .Field("gradeDisplay", &StatsSheet::gradeDisplay)
      .Field("retryOptions", &StatsSheet::retryOptions)
      .Field("isCliff", &StatsSheet::isCliff)
      .Op("ActivateStatDisplay", &StatsSheet::ActivateStatDisplay)
      .Op("LeaveStatDisplay", &StatsSheet::LeaveStatDisplay);
  r.Component<GradeDisplay>("GradeDisplay")
      .Op("Activate", &GradeDisplay::Activate)
      .Op("FreezeAnimation", &GradeDisplay::FreezeAnimation);
  r.Component<RetryMenu>("RetryMenu")
      .Field("background", &RetryMenu::background)
      .Field("aceText", &RetryMenu::aceText)
      .Field("aceFloats", &RetryMenu::aceFloats)
      .Field("optionsBox", &RetryMenu::optionsBox)
      .Op("ActivateRetryMenu", &RetryMenu::ActivateRetryMenu);
  r.Component<RetryOptions>("RetryOptions").Op("Retry", &RetryOptions::Retry).Op("GiveUp", &RetryOptions::GiveUp);

  r.Component<PauseHandler>("PauseHandler")
      .Field("pauseSprite", &PauseHandler::pauseSprite)
      .Field("playSprite", &PauseHandler::playSprite)
      .Field("isPauseInvisible", &PauseHandler::isPauseInvisible)
      .Field("unpauseCountdown", &PauseHandler::unpauseCountdown)
      .Field("numberTime", &PauseHandler::numberTime)
      .Op("TogglePause", &PauseHandler::TogglePause)
      .Op("ImmediateUnpause", &PauseHandler::ImmediateUnpause);
  r.Component<PausedInputHandler>("PausedInputHandler")
      .Op("PlayerReset", &PausedInputHandler::PlayerReset)
      .Op("PlayerExit", &PausedInputHandler::PlayerExit)
      .Op("Unpause", &PausedInputHandler::Unpause);
  r.Component<UnpauseCountdown>("UnpauseCountdown")
      .Op("UnpauseVisible", &UnpauseCountdown::UnpauseVisible)
      .Op("TriggerNewAnimation", &UnpauseCountdown::TriggerNewAnimation);

  using SM = SoundManager;
  r.Component<SM>("SoundManager")
      .Field("startingSikfxPlayers", &SM::startingSikfxPlayers)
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
  r.Component<MenuMusic>("MenuMusic");
  r.Component<ReplaceMusic>("ReplaceMusic")
      .Field("replaceMusic", &ReplaceMusic::replaceMusic)
      .Field("progressionsToReplace", &ReplaceMusic::progressionsToReplace);
  r.Enum<VolumeSlider::VolumeType>("VolumeType", {{"MUSIC_VOLUME", VolumeSlider::VolumeType::MUSIC_VOLUME},
                                                  {"SFX_VOLUME", VolumeSlider::VolumeType::SFX_VOLUME}});
  r.Component<VolumeSlider>("VolumeSlider")
      .Base<Selectable>()
      .Field("volumeType", &VolumeSlider::volumeType)
      .Field("sprites", &VolumeSlider::sprites)
      .Field("leftExtentBias", &VolumeSlider::leftExtentBias)
      .Field("rightExtentBias", &VolumeSlider::rightExtentBias)
      .Field("testSFXs", &VolumeSlider::testSFXs)
      .Field("waitPlaySFX", &VolumeSlider::waitPlaySFX)
      .Op("UpdateSliderPosition", &VolumeSlider::UpdateSliderPosition);

  r.Component<AnimButton>("AnimButton").Op("OnClick", &AnimButton::OnClick);
  r.Component<QuitOnClick>("QuitOnClick").Op("Quit", &QuitOnClick::Quit);
  r.Component<EnableValidator>("EnableValidator")
      .Field("mustBeActive", &EnableValidator::mustBeActive)
      .Field("mustBeInactive", &EnableValidator::mustBeInactive);
  r.Component<QuickDisabler>("QuickDisabler");
  r.Component<ProbSprite>("ProbSprite")
      .Field("renderProb", &ProbSprite::renderProb)
      .Field("framesInState", &ProbSprite::framesInState)
      .Field("framesOffset", &ProbSprite::framesOffset)
      .Op("SetRenderProb", &ProbSprite::SetRenderProb);
  r.Component<SignaledAnimation>("SignaledAnimation").Op("PerformAnimation", &SignaledAnimation::PerformAnimation);
  r.Component<SingleAnimation>("SingleAnimation").Op("AnimationEnd", &SingleAnimation::AnimationEnd);
  r.Component<TriggeredAnimation>("TriggeredAnimation")
      .Field("triggerY", &TriggeredAnimation::triggerY)
      .Field("animationScale", &TriggeredAnimation::animationScale)
      .Field("sound", &TriggeredAnimation::sound)
      .Op("TriggerShake", &TriggeredAnimation::TriggerShake)
      .Op("PerformAnimation", &TriggeredAnimation::PerformAnimation);
  using SO = SlidingObject;
  r.Enum<SO::SlideDirection>("SlideDirection", {{"UP", SO::SlideDirection::UP},
                                                {"DOWN", SO::SlideDirection::DOWN},
                                                {"RIGHT", SO::SlideDirection::RIGHT},
                                                {"LEFT", SO::SlideDirection::LEFT}});
  r.Component<SO>("SlidingObject")
      .Field("slideDir", &SO::slideDir)
      .Field("slideSpeed", &SO::slideSpeed)
      .Field("usePhysicsUpdate", &SO::usePhysicsUpdate);
  r.Component<SelectOnInput>("SelectOnInput")
      .Field("eventSystem", &SelectOnInput::eventSystem)
      .Field("selectedObject", &SelectOnInput::selectedObject);
  AnimatorBehaviours::Register("RandomAnimation", [](const AnimBehaviourDesc& d) -> std::unique_ptr<SubMachineBehaviour> {
    return std::make_unique<RandomAnimation>(d);
  });
}

}  // namespace borvak
