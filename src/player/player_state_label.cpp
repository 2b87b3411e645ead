/*
 * Each frame the label gets a text and an integer code from Reading, and writes the text component
 * only when the code differs from the one last shown. An unchanged frame therefore costs a
 * comparison of integers, not of strings.
 */
#include "player/player_state_label.h"

#include "core/level_link.h"
#include "platform/entity.h"
#include "platform/ui/ui_text.h"
#include "player/player_controller.h"

namespace borvak {

namespace {
// What the label reads; the level's moments win over the player's own state.
const char* Reading(const LevelLink* level, const PlayerController* pc, int& code) {
  using GS = LevelState;
  using PS = PlayerController::PlayerState;
  if (level) {
    switch (level->State()) {
      case GS::RSD_ANIM: code = 100; return "READY... SET...";
      case GS::TRAN_WAV: code = 101; return "WAVE CLEAR!";
      case GS::GAMEOVER: code = 102; return "GAME OVER";
      case GS::GAME_WIN: code = 103; return "LEVEL WON!";
      // Ordinary play leaves the switch, so the player's own state decides the reading.
      case GS::GAMEPLAY: break;
    }
  }
  if (!pc) {
    code = 0;
    return "";
  }
  // Tested before rock contact: a stunned player who also touches a rock reads STUNNED.
  if (pc->IsStunned()) {
    code = 110;
    return "STUNNED";
  }
  if (pc->HasRockContact()) {
    code = 111;
    return "BLOCKED BY ROCK";
  }
  code = static_cast<int>(pc->State());
  switch (pc->State()) {
    case PS::JOGGING: return "JOG";
    case PS::CHARGES: return "CHARGE!";
    case PS::DODGING: return "DODGE";
    case PS::HITTING: return "HIT!";
    case PS::DOWNING: return "DOWN";
    case PS::TRAMPLE: return "TRAMPLE";
  }
  return "";
}
}  // namespace

void PlayerStateLabel::OnFirstFrame() { _text = GetComponent<UiText>(); }

void PlayerStateLabel::OnFrame() {
  UiText* text = _text.Get();
  if (!text) return;
  if (!_on) {
    if (!text->text.empty()) text->text.clear();
    // No reading uses -1, so switching the label back on always rewrites the text cleared here.
    _shown = -1;
    return;
  }
  int code = 0;
  const char* reading = Reading(LevelLink::Current(), player.Get(), code);
  if (code == _shown) return;
  _shown = code;
  text->text.assign(reading);
}

}  // namespace borvak
