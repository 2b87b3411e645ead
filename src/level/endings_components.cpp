/*
 * Binds the components for wave endings, level endings and the pause to string names in the
 * registry, along with their fields and operations. Each chain names a component and then adds a
 * member pointer for each field or op. The strings are separate from the C++ identifiers: renaming
 * a member leaves its registered name as it was, while changing a string breaks whatever looks it
 * up by the old name.
 */
#include "level/endings_components.h"

#include "level/game_over_reason.h"
#include "level/grade_display.h"
#include "level/over_seq.h"
#include "level/pause_handler.h"
#include "level/paused_input_handler.h"
#include "level/retry_menu.h"
#include "level/retry_options.h"
#include "level/sequence_handler.h"
#include "level/stats_sheet.h"
#include "level/unpause_countdown.h"
#include "level/wave_clear.h"
#include "level/win_seq.h"
#include "platform/registry.h"

namespace borvak {

void RegisterEndingsComponents() {
  Registry& r = Registry::Get();

  r.Component<WaveClear>("WaveClear").Field("useChildren", &WaveClear::useChildren).Field("overrides", &WaveClear::overrides);
  // This handler and WinHandler have no fields or ops here; GameManager drives both through their
  // static StartSequence and Hide.
  r.Component<GameOverHandler>("GameOverHandler");
  r.Component<WinHandler>("WinHandler");
  r.Component<OverSeq>("OverSeq").Op("EndOfSequence", &OverSeq::EndOfSequence);
  r.Component<GameOverReason>("GameOverReason")
      .Field("timeText", &GameOverReason::timeText)
      .Field("edgeText", &GameOverReason::edgeText)
      .Field("gooText", &GameOverReason::gooText)
      .Field("bossText", &GameOverReason::bossText);
  r.Component<WinSeq>("WinSeq").Op("EndOfSequence", &WinSeq::EndOfSequence);
  // GameManager looks for this component on the entity PostGameCanvas, and fills it through
  // UpdateStatDisplay and ShowBest before it calls ActivateStatDisplay.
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
      .Field("bestVal", &StatsSheet::bestVal)
      .Field("bestText", &StatsSheet::bestText)
      .Field("newBestText", &StatsSheet::newBestText)
      .Op("ActivateStatDisplay", &StatsSheet::ActivateStatDisplay)
      .Op("LeaveStatDisplay", &StatsSheet::LeaveStatDisplay);
  r.Component<GradeDisplay>("GradeDisplay")
      .Op("Activate", &GradeDisplay::Activate)
      .Op("FreezeAnimation", &GradeDisplay::FreezeAnimation);
  // Looked up on RetryGameCanvas after a story-mode loss; when it is absent, GameManager leaves
  // the level instead.
  r.Component<RetryMenu>("RetryMenu")
      .Field("background", &RetryMenu::background)
      .Field("aceText", &RetryMenu::aceText)
      .Field("aceFloats", &RetryMenu::aceFloats)
      .Field("optionsBox", &RetryMenu::optionsBox)
      .Op("ActivateRetryMenu", &RetryMenu::ActivateRetryMenu);
  r.Component<RetryOptions>("RetryOptions").Op("Retry", &RetryOptions::Retry).Op("GiveUp", &RetryOptions::GiveUp);

  // ForcePause is not registered as an op: GameManager calls it directly when the app is paused or
  // loses focus.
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
}

}  // namespace borvak
