#pragma once
// The commands dialogue scripts give (docs/dialogue-format.md): music and sound cues, animation triggers,
// the white flash, the end of the scene, the workshop's characters, the alien, props, pauses, markers over
// workshop objects and the story reset. Each is registered with the runtime of the same entity under its
// command name and takes at most one argument word. Delayed work runs as routines of this component in
// scaled time and stops with it; a pause this component set is lifted when it goes, so a conversation can
// never be left waiting for good.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/script_audio.h"
#include "dialogue/script_event.h"
#include "core/scripted_character.h"
#include "dialogue/script_warnings.h"
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class Animator;
class DialogueRunner;
class GlitchManager;
class ScriptDialogue;
class Transition;
struct DialogueCommand;
struct EntityTemplate;

class ScriptCommands : public Component {
 public:
  ScriptEvent endReceived;
  ScriptEvent progressReset;

  std::vector<ScriptAudio> scriptClips;
  Ref<Animator> targetAnimator;
  Ref<GlitchManager> glitchManager;
  std::vector<std::string> workshopCharacterNames;
  std::vector<Ref<ScriptedCharacter>> workshopCharacters;
  std::vector<std::string> workshopDestinations;
  std::vector<Vec2> workshopDestinationLocations;
  std::vector<Ref<Entity>> objectsToHide;
  Ref<Entity> goodCar, badCar;
  AssetRef<AudioClip> goodAudio, badAudio;
  Ref<Entity> alien;
  bool overrideEnding = false;
  AssetRef<EntityTemplate> objectIndicator;
  Ref<Entity> garbagePail, jukebox, paint, scrap;

  // The handlers, by command name.
  void PlayAudioTrack(std::string_view audioTrackName);
  void PerformAnimation(std::string_view animationName);
  void PerformWhiteFlash();
  void EndDialogue();
  void PrologueEnd();
  void WorkshopCharacterCommand(std::string_view command);
  void AlienCharacterCommand(std::string_view whatDo);
  void Delay(std::string_view timeString);
  void Bed(std::string_view what);
  void Car(std::string_view what);
  void Hide(std::string_view what);
  void Effect(std::string_view what);
  void ResetProgress();
  void Indicate(const DialogueCommand& command);
  void DisableTransition();

  Entity* SpawnIndicatorAtLocation(Vec2 location, float scale, Vec2 offset);
  const std::vector<Ref<Entity>>& Indicators() const { return _indicators; }

  void OnCreate() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  void PlayNow(const ScriptAudio& cue);
  void ShowCars(bool good, bool bad);
  void OnDialogueFailed(const std::string& message);
  Routine DelayAudioPlay(float delay, ScriptAudio cue);
  Routine DelayWorkshopAction(float delayTime, std::string command);
  Routine ResumeDialogue(float seconds);

  Ref<ScriptDialogue> _sd;
  Ref<DialogueRunner> _dr;
  Ref<Transition> _whiteflash;
  std::vector<Ref<Entity>> _indicators;
  std::vector<std::string_view> _pieces;  // scratch for the comma-joined arguments
  ScriptWarnings _warnings;
};

}  // namespace borvak
