/*
 * Plays the ending as a chain of named, delayed calls. The trigger schedules the first four steps
 * together; the text step and its routine then call each other until the lines run out, and the
 * logo and the scene's end follow. _currTextLine carries the progress, and a skip cancels whatever
 * is pending.
 */
#include "dialogue/prologue_end.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "dialogue/cutscene_skip.h"
#include "dialogue/reveal_text.h"
#include "effects/glitch_manager.h"
#include "effects/screen_fit_sprite.h"
#include "platform/anim/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_text.h"
#include "scenes/cutscene_trace.h"
#include "scenes/scene_graph.h"
#include "scenes/transition.h"
#include "widgets/signaled_animation.h"

namespace borvak {

namespace {

// The names SkipToEnd cancels. A step newly scheduled with CallLater must be added here, or it
// would still run after a skip.
constexpr const char* STEPS[] = {"PerformFadeToWhite", "PerformTeleAnimation", "PerformCrashAudio",
                                 "PerformTextScroll",  "PerformLogoDisplay",   "EndScene"};

void PlayOnce(const AssetRef<AudioClip>& clip) {
  if (SoundManager* sm = SoundManager::instance()) sm->PlaySingleClip(clip, true, false);
}

}  // namespace

void PrologueEnd::TriggerPrologueEnding() {
  _triggered = true;
  TraceCutsceneStep("TriggerPrologueEnding");
  // All four delays count from this moment, not from each other: with the defaults the fade starts
  // at 0.5 s and the animation at 1.5 s, one second later.
  CallLater("PerformFadeToWhite", fadeToWhiteDelay);
  CallLater("PerformTeleAnimation", teleAnimationDelay);
  CallLater("PerformCrashAudio", crashAudioDelay);
  CallLater("PerformTextScroll", textStartDelay);
  if (CutsceneSkip* skip = GetComponent<CutsceneSkip>()) skip->SetEnabled(true);
}

void PrologueEnd::PerformFadeToWhite() {
  TraceCutsceneStep("PerformFadeToWhite");
  if (Transition* t = transition.Get()) t->StartTransition();
}

void PrologueEnd::PerformTeleAnimation() {
  TraceCutsceneStep("PerformTeleAnimation");
  if (GlitchManager* g = glitchManager.Get()) g->DisableGlitch();
  if (SignaledAnimation* a = teleAnimation.Get()) a->PerformAnimation();
  if (Transition* t = transition.Get()) t->DisableTransition();
  // Must come before PlayOnce, or the teleport sound would be stopped too.
  if (SoundManager* sm = SoundManager::instance()) sm->StopAll();
  PlayOnce(teleSound);
}

void PrologueEnd::ReplaceTeleAnimation() {
  TraceCutsceneStep("ReplaceTeleAnimation");
  if (Animator* a = GetComponent<Animator>()) {
    // The animator is stopped and disabled before the sprite changes, so it cannot put its own
    // picture back over the black one.
    a->SetTrigger("stop");
    a->SetEnabled(false);
  }
  if (SpriteRenderer* sr = GetComponent<SpriteRenderer>()) sr->SetSprite(black);
  if (ScreenFitSprite* fit = sfs.Get()) fit->FitScreen();
}

void PrologueEnd::PerformCrashAudio() {
  TraceCutsceneStep("PerformCrashAudio");
  PlayOnce(planeCrashSound);
}

void PrologueEnd::PerformTextScroll() {
  TraceCutsceneStep("PerformTextScroll");
  // With two lines, counts 0 and 1 reveal them and count 2 clears the box and schedules the logo.
  // An empty list goes straight to the logo.
  if (_currTextLine < static_cast<int>(textLines.size())) {
    std::string line = textLines[static_cast<std::size_t>(_currTextLine)];
    if (upperCase) RevealText::ToUpper(line);
    StartRoutine(AppearingText(scrollText, std::move(line)));
    return;
  }
  if (UiText* box = scrollText.Get()) box->text.clear();
  CallLater("PerformLogoDisplay", aftertextAddDelay);
}

const std::string& PrologueEnd::ConstructPartiallyRevealed(int index, std::string_view text) {
  // A negative index counts as 0. The result is the shared buffer, so the caller copies it at
  // once.
  RevealText::Build(_sb, text, static_cast<std::size_t>(std::max(index, 0)));
  return _sb;
}

// Every character is waited on, spaces included, and the line is shown whole at the end: its last letter
// appears after the last wait.
Routine PrologueEnd::AppearingText(Ref<UiText> textbox, std::string text) {
  for (std::size_t i = 0; i < text.size(); i = RevealText::NextCharacter(text, i)) {
    if (UiText* box = textbox.Get()) box->text.assign(ConstructPartiallyRevealed(static_cast<int>(i), text));
    // "abc" is shown with 0, 1 and 2 letters, each followed by a wait.
    co_await WaitRealSeconds{letterTime};
  }
  if (UiText* box = textbox.Get()) box->text.assign(text);
  ++_currTextLine;
  CallLater("PerformTextScroll", intertextDelay);
}

void PrologueEnd::PerformLogoDisplay() {
  TraceCutsceneStep("PerformLogoDisplay");
  if (titleTrack) {
    if (SoundManager* sm = SoundManager::instance()) sm->StopAll();
    PlayOnce(titleTrack);
  }
  if (Entity* logo = logoDisplay.Get()) logo->SetActive(true);
  CallLater("EndScene", logoTime);
}

void PrologueEnd::EndScene() {
  TraceCutsceneStep("EndScene");
  if (SceneGraph* flow = SceneGraph::instance()) flow->StoryGraphAdvance();
}

void PrologueEnd::SkipToEnd() {
  if (!_triggered) return;
  for (const char* step : STEPS) CancelCallLater(step);
  // A running reveal would otherwise schedule PerformTextScroll again when it finishes, after the
  // names were cancelled.
  StopAllRoutines();
  EndScene();
}

}  // namespace borvak
