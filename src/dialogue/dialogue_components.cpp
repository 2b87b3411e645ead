/*
 * Describes the dialogue subsystem to the registry by name: the runtime first, then an enum, a
 * record and the components with their fields and ops. A field or op entry pairs a string with a
 * pointer to a member, so the compiler checks the pointer but not the spelling of the string. Data
 * flows one way here, from these tables into the shared registry.
 */
#include "dialogue/dialogue_components.h"

#include "dialogue/appearing_text.h"
#include "dialogue/gesture_hint.h"
#include "dialogue/script_audio.h"
#include "dialogue/script_commands.h"
#include "dialogue/script_dialogue.h"
#include "dialogue/script_participant.h"
#include "dialogue/tutorial.h"
#include "dialogue/tutorial_trigger.h"
#include "dialogue/tutorial_workshop.h"
#include "effects/glitch_manager.h"
#include "platform/anim/animator.h"
#include "platform/dialogue/dialogue_runner.h"
#include "platform/dialogue/dialogue_registration.h"
#include "platform/entity_template.h"
#include "platform/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace borvak {

// The reference r keeps the chains below adding to the registry that Get hands out, not to a copy.
// This is a free function, so it can take pointers to public members only; private working state
// such as the label of GestureHint cannot be listed.
void RegisterDialogueComponents() {
  RegisterDialogueRuntime();
  Registry& r = Registry::Get();
  // Names are tied to values by these pairs. A new DialogueFont value needs a pair of its own, or
  // it has no name in this table.
  r.Enum<DialogueFont>("DialogueFont", {{"NONE", DialogueFont::NONE},
                                        {"REGULAR", DialogueFont::REGULAR},
                                        {"BOLD", DialogueFont::BOLD}});
  // A record, not a component: ScriptAudio is a plain struct without methods, so it has fields and
  // no ops. A flag added to the struct stays unknown to the registry until it gets a line here.
  r.Record<ScriptAudio>("ScriptAudio")
      .Field("name", &ScriptAudio::name)
      .Field("clip", &ScriptAudio::clip)
      .Field("silence", &ScriptAudio::silence)
      .Field("loops", &ScriptAudio::loops)
      .Field("useMusicVolume", &ScriptAudio::useMusicVolume);

  // Field takes a pointer to data, Op a pointer to a method that can then be reached by name. A
  // public method without an Op line has no name here.
  r.Component<ScriptParticipant>("ScriptParticipant")
      .Field("names", &ScriptParticipant::names)
      .Field("frames", &ScriptParticipant::frames)
      .Field("objects", &ScriptParticipant::objects)
      .Field("nameText", &ScriptParticipant::nameText)
      .Field("frame", &ScriptParticipant::frame)
      .Field("lineText", &ScriptParticipant::lineText)
      .Field("dialogueSound", &ScriptParticipant::dialogueSound)
      .Field("dialogueFont", &ScriptParticipant::dialogueFont)
      .Op("Display", &ScriptParticipant::Display)
      .Op("ShowFrame", &ScriptParticipant::ShowFrame);

  // The three marks are listed as data of the component, which fits LineParts::Split: it takes its
  // marks as arguments and has no defaults of its own. The two optionButtons entries differ by one
  // digit in both the string and the pointer, so change both halves together.
  r.Component<ScriptDialogue>("ScriptDialogue")
      .Field("META_SEP", &ScriptDialogue::META_SEP)
      .Field("FRAME_PRE", &ScriptDialogue::FRAME_PRE)
      .Field("FRAME_POST", &ScriptDialogue::FRAME_POST)
      .Field("startAutomatically", &ScriptDialogue::startAutomatically)
      .Field("upperCase", &ScriptDialogue::upperCase)
      .Field("letterTime", &ScriptDialogue::letterTime)
      .Field("dialogueStartTime", &ScriptDialogue::dialogueStartTime)
      .Field("postLineDelayTime", &ScriptDialogue::postLineDelayTime)
      .Field("participants", &ScriptDialogue::participants)
      .Field("continuePrompt", &ScriptDialogue::continuePrompt)
      .Field("optionButtons_3", &ScriptDialogue::optionButtons_3)
      .Field("optionButtons_5", &ScriptDialogue::optionButtons_5)
      .Op("SetOption", &ScriptDialogue::SetOption)
      .Op("TapFunction", &ScriptDialogue::TapFunction)
      .Op("HideAll", &ScriptDialogue::HideAll)
      .Op("DialogueEnd", &ScriptDialogue::DialogueEnd)
      .Op("DialoguePause", &ScriptDialogue::DialoguePause)
      .Op("DialogueResume", &ScriptDialogue::DialogueResume);

  // This component is not the routine PrologueEnd::AppearingText, which shares its name.
  // PrologueEnd has its own upperCase and letterTime, so a change to these fields does not reach
  // the closing lines of the prologue.
  r.Component<AppearingText>("AppearingText")
      .Field("lines", &AppearingText::lines)
      .Field("timeBeforeFirst", &AppearingText::timeBeforeFirst)
      .Field("timeBtwnLines", &AppearingText::timeBtwnLines)
      .Field("upperCase", &AppearingText::upperCase)
      .Field("letterTime", &AppearingText::letterTime)
      .Op("NextLineAppear", &AppearingText::NextLineAppear);

  // The chain lists members and checks nothing about their values: it does not compare
  // workshopCharacterNames with workshopCharacters, for example, nor ask for goodCar or badCar to
  // be set.
  r.Component<ScriptCommands>("ScriptCommands")
      .Field("scriptClips", &ScriptCommands::scriptClips)
      .Field("targetAnimator", &ScriptCommands::targetAnimator)
      .Field("glitchManager", &ScriptCommands::glitchManager)
      .Field("workshopCharacterNames", &ScriptCommands::workshopCharacterNames)
      .Field("workshopCharacters", &ScriptCommands::workshopCharacters)
      .Field("workshopDestinations", &ScriptCommands::workshopDestinations)
      .Field("workshopDestinationLocations", &ScriptCommands::workshopDestinationLocations)
      .Field("objectsToHide", &ScriptCommands::objectsToHide)
      .Field("goodCar", &ScriptCommands::goodCar)
      .Field("badCar", &ScriptCommands::badCar)
      .Field("goodAudio", &ScriptCommands::goodAudio)
      .Field("badAudio", &ScriptCommands::badAudio)
      .Field("alien", &ScriptCommands::alien)
      .Field("overrideEnding", &ScriptCommands::overrideEnding)
      .Field("objectIndicator", &ScriptCommands::objectIndicator)
      .Field("garbagePail", &ScriptCommands::garbagePail)
      .Field("jukebox", &ScriptCommands::jukebox)
      .Field("paint", &ScriptCommands::paint)
      .Field("scrap", &ScriptCommands::scrap)
      .Op("EndDialogue", &ScriptCommands::EndDialogue)
      .Op("DisableTransition", &ScriptCommands::DisableTransition);

  // Renaming a member such as Tutorial::tapTime stops this chain from compiling until the pointer
  // is changed, but the string "tapTime" can stay as it is. Changing the string compiles without
  // complaint, and whatever still uses the old name no longer matches.
  r.Component<Tutorial>("Tutorial")
      .Field("SEP_CHAR", &Tutorial::SEP_CHAR)
      .Field("frame", &Tutorial::frame)
      .Field("dialogue", &Tutorial::dialogue)
      .Field("waveBanter", &Tutorial::waveBanter)
      .Field("dialogueSound", &Tutorial::dialogueSound)
      .Field("tapTime", &Tutorial::tapTime)
      .Field("swipeTime", &Tutorial::swipeTime)
      .Field("pickupTime", &Tutorial::pickupTime)
      .Field("waveTime", &Tutorial::waveTime)
      .Field("multiTapCount", &Tutorial::multiTapCount)
      .Field("multiTapTime", &Tutorial::multiTapTime)
      .Field("upperCase", &Tutorial::upperCase)
      .Field("letterTime", &Tutorial::letterTime)
      .Field("allowTapComplete", &Tutorial::allowTapComplete)
      .Field("frameRoot", &Tutorial::frameRoot)
      .Field("boxRoot", &Tutorial::boxRoot)
      .Field("nextLinePrompt", &Tutorial::nextLinePrompt)
      .Field("uiElements", &Tutorial::uiElements)
      .Field("timerIndicator", &Tutorial::timerIndicator)
      .Field("waveIndicator", &Tutorial::waveIndicator)
      .Field("tapIndicator", &Tutorial::tapIndicator)
      .Field("swipeIndicator", &Tutorial::swipeIndicator)
      .Field("objectIndicator", &Tutorial::objectIndicator)
      .Field("tapAppearanceDelay", &Tutorial::tapAppearanceDelay)
      .Field("multitapAppearanceDelay", &Tutorial::multitapAppearanceDelay)
      .Field("swipeAppearanceDelay", &Tutorial::swipeAppearanceDelay)
      .Field("pickupScale", &Tutorial::pickupScale)
      .Field("pickupOffset", &Tutorial::pickupOffset)
      .Field("borvakScale", &Tutorial::borvakScale)
      .Field("borvakOffset", &Tutorial::borvakOffset)
      .Op("AdvanceDialogue", &Tutorial::AdvanceDialogue)
      .Op("ReturnToDialogue", &Tutorial::ReturnToDialogue)
      .Op("ShowUI", &Tutorial::ShowUI)
      .Op("HideUI", &Tutorial::HideUI)
      .Op("SceneEnd", &Tutorial::SceneEnd);

  // No fields and no ops: the type is registered by its name alone.
  r.Component<TutorialTrigger>("TutorialTrigger");

  // Fields only, so this table offers none of the component's methods by name.
  r.Component<TutorialWorkshop>("TutorialWorkshop")
      .Field("showElements", &TutorialWorkshop::showElements)
      .Field("hideElements", &TutorialWorkshop::hideElements)
      .Field("scriptDialogue", &TutorialWorkshop::scriptDialogue)
      .Field("dialogueRunner", &TutorialWorkshop::dialogueRunner)
      .Field("scriptCommands", &TutorialWorkshop::scriptCommands)
      .Field("tutorialDialogue", &TutorialWorkshop::tutorialDialogue);

  // These are the two answers GestureHint::Current chooses between. Apply needs no op because the
  // component calls it itself when enabled and on each frame, and the label needs no field because
  // OnCreate looks it up.
  r.Component<GestureHint>("GestureHint")
      .Field("touchText", &GestureHint::touchText)
      .Field("keyText", &GestureHint::keyText);
}

}  // namespace borvak
