#include "level/level_components.h"

#include "core/input_manager.h"
#include "generation/generator.h"
#include "generation/object_pool.h"
#include "level/boss.h"
#include "level/game_manager.h"
#include "level/in_game_ui.h"
#include "level/loader.h"
#include "level/popup.h"
#include "level/popup_manager.h"
#include "level/score_handler.h"
#include "level/timer.h"
#include "level/visual_progress.h"
#include "level/wave_num.h"
#include "player/player_controller.h"
#include "player/player_state_label.h"
#include "platform/anim/animator.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_text.h"
#include "scenes/transition.h"

namespace borvak {

void RegisterLevelComponents() {
  Registry& r = Registry::Get();
  using GM = GameManager;
  using PC = PlayerController;
  r.Enum<GM::GameState>("GameState", {{"RSD_ANIM", GM::GameState::RSD_ANIM},
                                      {"GAMEPLAY", GM::GameState::GAMEPLAY},
                                      {"TRAN_WAV", GM::GameState::TRAN_WAV},
                                      {"GAMEOVER", GM::GameState::GAMEOVER},
                                      {"GAME_WIN", GM::GameState::GAME_WIN}});
  r.Enum<PC::PlayerDirection>("PlayerDirection", {{"UP", PC::PlayerDirection::UP}, {"DOWN", PC::PlayerDirection::DOWN}});

  r.Component<ObjectPool>("ObjectPool");
  r.Component<Generator>("Generator").Base<ObjectPool>().Field("active", &Generator::active).Field("remaining", &Generator::remaining);
  r.Component<PopupManager>("PopupManager").Base<ObjectPool>();
  r.Component<Popup>("Popup").Op("AnimationEnd", &Popup::AnimationEnd).Op("ResetAnimation", &Popup::ResetAnimation);

  r.Component<GM>("GameManager")
      .Field("numLanes", &GM::numLanes)
      .Field("isWideLayout", &GM::isWideLayout)
      .Field("numWaves", &GM::numWaves)
      .Field("initialTime", &GM::initialTime)
      .Field("timePerWave", &GM::timePerWave)
      .Field("levelMusic", &GM::levelMusic)
      .Field("waveClearOverride", &GM::waveClearOverride)
      .Field("suppressVictory", &GM::suppressVictory)
      .Field("isStationaryRSD", &GM::isStationaryRSD)
      .Field("panSpeedStart", &GM::panSpeedStart)
      .Field("panSpeedWin", &GM::panSpeedWin)
      .Field("playerStart", &GM::playerStart)
      .Field("playerSpeedWin", &GM::playerSpeedWin)
      .Field("generators", &GM::generators)
      .Field("pregenOffsetTime", &GM::pregenOffsetTime)
      .Field("popupPlus100", &GM::popupPlus100)
      .Field("popupPlus500", &GM::popupPlus500)
      .Field("popupMinus100", &GM::popupMinus100)
      .Field("popupMinus500", &GM::popupMinus500)
      .Field("popupCloseCall", &GM::popupCloseCall)
      .Field("slowScoreCountRate", &GM::slowScoreCountRate)
      .Field("borvakDodgePoints", &GM::borvakDodgePoints)
      .Field("closeCallPoints", &GM::closeCallPoints)
      .Field("rockDodgePoints", &GM::rockDodgePoints)
      .Field("borvakHitPoints", &GM::borvakHitPoints)
      .Field("splatterHitPoints", &GM::splatterHitPoints)
      .Op("PlayerWinWave", &GM::PlayerWinWave)
      .Op("TimeExpired", &GM::TimeExpired)
      .Op("AddTime", &GM::AddTime)
      .Op("PlayerGlitchLevel", &GM::PlayerGlitchLevel)
      .Op("GameOverSeqEnd", &GM::GameOverSeqEnd)
      .Op("WinSeqEnd", &GM::WinSeqEnd)
      .Op("StatDisplayEnd", &GM::StatDisplayEnd)
      .Op("PlayerLeaveLevel", &GM::PlayerLeaveLevel)
      .Op("PlayerRestartLevel", &GM::PlayerRestartLevel)
      .Op("ReturnToMenu", &GM::ReturnToMenu)
      .Op("RestartCurrent", &GM::RestartCurrent)
      .Op("BackgroundPause", &GM::BackgroundPause);
  r.Component<Loader>("Loader").Field("gameManager", &Loader::gameManager);
  r.Component<InGameUI>("InGameUI");
  r.Component<Boss>("Boss");
  r.Component<ScoreHandler>("ScoreHandler");
  r.Component<Timer>("Timer")
      .Field("RedTime", &Timer::RedTime)
      .Op("RunDown", &Timer::RunDownOp)
      .Op("SetActive", &Timer::SetActive)
      .Op("Refresh", &Timer::Refresh);
  r.Component<WaveNum>("WaveNum")
      .Field("waveNumText", &WaveNum::waveNumText)
      .Field("dividingChar", &WaveNum::dividingChar)
      .Op("UpdateWaveNumber", &WaveNum::UpdateWaveNumber);
  r.Component<VisualProgress>("VisualProgress").Op("AdvanceHalfWave", &VisualProgress::AdvanceHalfWave);

  r.Component<PC>("PlayerController")
      .Base<LaneObject>()
      .Field("chargeDirection", &PC::chargeDirection)
      .Field("chargeSpeed", &PC::chargeSpeed)
      .Field("chargeLength", &PC::chargeLength)
      .Field("dodgeSpeed", &PC::dodgeSpeed)
      .Field("hitSpeed", &PC::hitSpeed)
      .Field("hitLength", &PC::hitLength)
      .Field("trampleSpeed", &PC::trampleSpeed)
      .Field("rockSlow", &PC::rockSlow)
      .Field("closeCallDistance", &PC::closeCallDistance)
      .Field("rockStunTime", &PC::rockStunTime)
      .Field("splatterStunTime", &PC::splatterStunTime)
      .Field("preventInfiniteRockStun", &PC::preventInfiniteRockStun)
      .Field("input", &PC::input)
      .Field("animator", &PC::animator)
      .Field("collide", &PC::collide)
      .Field("render", &PC::render)
      .Field("stationaryObject", &PC::stationaryObject)
      .Field("advanceSFX", &PC::advanceSFX)
      .Op("PlayerAdvance", &PC::PlayerAdvance)
      .Op("PlayerDodgeRight", &PC::PlayerDodgeRight)
      .Op("PlayerDodgeLeft", &PC::PlayerDodgeLeft)
      .Op("PlayerStunEnd", &PC::PlayerStunEnd);
  r.Component<PlayerStateLabel>("PlayerStateLabel").Field("player", &PlayerStateLabel::player);

  r.Component<Transition>("Transition")
      .Field("texture", &Transition::texture)
      .Field("speed", &Transition::speed)
      .Field("transitionTo", &Transition::transitionTo)
      .Field("immediately", &Transition::immediately)
      .Op("StartTransition", &Transition::StartTransition)
      .Op("DisableTransition", &Transition::DisableTransition)
      .Op("SetSpeed", &Transition::SetSpeed);
}

}  // namespace borvak
