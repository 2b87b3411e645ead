/*
 * Ties the cutscene component classes to the quoted names under which the registry knows them.
 * Each class gets one chained statement, in which Field binds a name to a data member and Op binds
 * a name to a method. The classes do their work elsewhere; this code only describes them to the
 * registry.
 */
#include "dialogue/cutscene_components.h"

#include "core/moving_object.h"
#include "dialogue/credits_stopper.h"
#include "dialogue/cutscene_skip.h"
#include "dialogue/glitch_end.h"
#include "dialogue/intro.h"
#include "dialogue/pre_prologue.h"
#include "dialogue/prologue_end.h"
#include "dialogue/text_scroller.h"
#include "effects/glitch_manager.h"
#include "effects/screen_fit_sprite.h"
#include "platform/registry.h"
#include "platform/ui/ui_text.h"
#include "scenes/transition.h"
#include "widgets/signaled_animation.h"

namespace borvak {

// Has to run before anything looks these components up by name.
void RegisterCutsceneComponents() {
  Registry& r = Registry::Get();
  // The quoted name is separate from the C++ one: renaming a member leaves the string as it was,
  // while changing the string breaks whatever refers to it.
  r.Component<PrePrologue>("PrePrologue").Field("playClip", &PrePrologue::playClip);

  using PE = PrologueEnd;
  // The whole chain is a single statement, so a new entry goes before the closing semicolon.
  r.Component<PE>("PrologueEnd")
      .Field("fadeToWhiteDelay", &PE::fadeToWhiteDelay)
      .Field("teleAnimationDelay", &PE::teleAnimationDelay)
      .Field("crashAudioDelay", &PE::crashAudioDelay)
      .Field("textStartDelay", &PE::textStartDelay)
      .Field("intertextDelay", &PE::intertextDelay)
      .Field("aftertextAddDelay", &PE::aftertextAddDelay)
      .Field("logoTime", &PE::logoTime)
      .Field("upperCase", &PE::upperCase)
      .Field("letterTime", &PE::letterTime)
      .Field("textLines", &PE::textLines)
      .Field("transition", &PE::transition)
      .Field("teleSound", &PE::teleSound)
      .Field("teleAnimation", &PE::teleAnimation)
      .Field("planeCrashSound", &PE::planeCrashSound)
      .Field("sfs", &PE::sfs)
      .Field("scrollText", &PE::scrollText)
      .Field("black", &PE::black)
      .Field("titleTrack", &PE::titleTrack)
      .Field("logoDisplay", &PE::logoDisplay)
      .Field("glitchManager", &PE::glitchManager)
      .Op("TriggerPrologueEnding", &PE::TriggerPrologueEnding)
      .Op("PerformFadeToWhite", &PE::PerformFadeToWhite)
      .Op("PerformTeleAnimation", &PE::PerformTeleAnimation)
      .Op("ReplaceTeleAnimation", &PE::ReplaceTeleAnimation)
      .Op("PerformCrashAudio", &PE::PerformCrashAudio)
      .Op("PerformTextScroll", &PE::PerformTextScroll)
      .Op("PerformLogoDisplay", &PE::PerformLogoDisplay)
      .Op("EndScene", &PE::EndScene)
      .Op("SkipToEnd", &PE::SkipToEnd);

  // Names belong to their own component's chain, which is why SceneEnd can appear both here and
  // under GlitchEnd.
  r.Component<Intro>("Intro")
      .Field("nextScene", &Intro::nextScene)
      .Field("disableObjects", &Intro::disableObjects)
      .Field("skipAfter", &Intro::skipAfter)
      .Op("SceneEnd", &Intro::SceneEnd);

  r.Component<TextScroller>("TextScroller")
      .Field("lineTime", &TextScroller::lineTime)
      .Field("randLineTime", &TextScroller::randLineTime)
      .Field("lines", &TextScroller::lines);

  // Only the settings and the two public ways out are bound. Stop, Leave and the state flags are
  // private and stay unregistered. The header only forward-declares StationaryObject and
  // Transition, whose own headers are included above.
  r.Component<CreditsStopper>("CreditsStopper")
      .Field("yValue", &CreditsStopper::yValue)
      .Field("stationary", &CreditsStopper::stationary)
      .Field("delayTransition", &CreditsStopper::delayTransition)
      .Field("transition", &CreditsStopper::transition)
      .Op("EndCredits", &CreditsStopper::EndCredits)
      .Op("SkipCredits", &CreditsStopper::SkipCredits);

  r.Component<GlitchEnd>("GlitchEnd")
      .Field("transitionSpeed", &GlitchEnd::transitionSpeed)
      .Field("blackedAudio", &GlitchEnd::blackedAudio)
      .Field("postTransitionDelay", &GlitchEnd::postTransitionDelay)
      .Op("SceneEnd", &GlitchEnd::SceneEnd)
      .Op("TransitionEnd", &GlitchEnd::TransitionEnd);

  // skipAfter here is a separate member from the one bound for Intro, so setting one does not
  // affect the other.
  r.Component<CutsceneSkip>("CutsceneSkip")
      .Field("skipAfter", &CutsceneSkip::skipAfter)
      .Field("onSkip", &CutsceneSkip::onSkip)
      .Field("hint", &CutsceneSkip::hint)
      .Op("Skip", &CutsceneSkip::Skip);
}

}  // namespace borvak
