/*
 * Registers the level's component types under string names, with their fields, the limits on some
 * numeric fields and the operations that can be called by name. The strings are separate from the
 * C++ identifiers: renaming a member leaves its registered name as it was, while changing a string
 * breaks data or callers that still use the old one.
 */
#include "level/level_components.h"

#include "core/value_bounds.h"
#include "generation/generator.h"
#include "generation/object_pool.h"
#include "level/game_manager.h"
#include "level/in_game_ui.h"
#include "level/loader.h"
#include "level/popup.h"
#include "level/popup_manager.h"
#include "level/replace_music.h"
#include "level/score_handler.h"
#include "level/timer.h"
#include "level/visual_progress.h"
#include "level/wave_num.h"
#include "platform/anim/animator.h"
#include "platform/registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_text.h"

namespace borvak {

void RegisterLevelComponents() {
  Registry& r = Registry::Get();
  using GM = GameManager;
  using VB = ValueBounds;
  // Pairs state names with their values; a state added to LevelState needs an entry here to have a
  // name in the registry.
  r.Enum<GM::GameState>("GameState", {{"RSD_ANIM", GM::GameState::RSD_ANIM},
                                      {"GAMEPLAY", GM::GameState::GAMEPLAY},
                                      {"TRAN_WAV", GM::GameState::TRAN_WAV},
                                      {"GAMEOVER", GM::GameState::GAMEOVER},
                                      {"GAME_WIN", GM::GameState::GAME_WIN}});

  // PopupManager adds no fields of its own; what it has as a pool comes through the ObjectPool
  // base.
  r.Component<PopupManager>("PopupManager").Base<ObjectPool>();
  // Popup::ResetAnimation has an empty body, so calling that operation changes nothing;
  // AnimationEnd is the one that returns the popup to its pool or destroys it.
  r.Component<Popup>("Popup").Op("AnimationEnd", &Popup::AnimationEnd).Op("ResetAnimation", &Popup::ResetAnimation);

  // Between takes in its lower bound, so timePerWave and pregenOffsetTime may be 0, while
  // AboveAtMost shuts it out, so the pan speeds, playerSpeedWin and slowScoreCountRate must be
  // greater than 0. The point fields have no range, and the hit values are negative by default.
  // borvakDodgePoints and rockDodgePoints stay 0 unless set. AddTime takes an int and
  // BackgroundPause a bool; the other operations take no argument.
  r.Component<GM>("GameManager")
      .Field("numLanes", &GM::numLanes, OneOf({3, 5, 7}))
      .Field("isWideLayout", &GM::isWideLayout)
      .Field("numWaves", &GM::numWaves, Between(1, VB::MAX_WAVES))
      .Field("initialTime", &GM::initialTime, Between(1, VB::MAX_LEVEL_SECONDS))
      .Field("timePerWave", &GM::timePerWave, Between(0, VB::MAX_LEVEL_SECONDS))
      .Field("levelMusic", &GM::levelMusic)
      .Field("waveClearOverride", &GM::waveClearOverride)
      .Field("suppressVictory", &GM::suppressVictory)
      .Field("isStationaryRSD", &GM::isStationaryRSD)
      .Field("panSpeedStart", &GM::panSpeedStart, AboveAtMost(0.0f, VB::MAX_SPEED))
      .Field("panSpeedWin", &GM::panSpeedWin, AboveAtMost(0.0f, VB::MAX_SPEED))
      .Field("playerStart", &GM::playerStart)
      .Field("playerSpeedWin", &GM::playerSpeedWin, AboveAtMost(0.0f, VB::MAX_SPEED))
      .Field("generators", &GM::generators)
      .Field("pregenOffsetTime", &GM::pregenOffsetTime, Between(0.0f, VB::MAX_INTERVAL))
      .Field("popupPlus100", &GM::popupPlus100)
      .Field("popupPlus500", &GM::popupPlus500)
      .Field("popupMinus100", &GM::popupMinus100)
      .Field("popupMinus500", &GM::popupMinus500)
      .Field("popupCloseCall", &GM::popupCloseCall)
      .Field("slowScoreCountRate", &GM::slowScoreCountRate, AboveAtMost(0.0f, 10000.0f))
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
  r.Component<ReplaceMusic>("ReplaceMusic")
      .Field("replaceMusic", &ReplaceMusic::replaceMusic)
      .Field("progressionsToReplace", &ReplaceMusic::progressionsToReplace);
  r.Component<Loader>("Loader").Field("gameManager", &Loader::gameManager);
  r.Component<InGameUI>("InGameUI");
  r.Component<ScoreHandler>("ScoreHandler");
  // The operation called RunDown is bound to Timer::RunDownOp, so the registered name and the
  // method differ here.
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
}

}  // namespace borvak
