/*
 * Turns the command lines of a dialogue script into changes in the scene. On creation the
 * component registers its handlers with the DialogueRunner beside it, which then calls them with
 * the command's argument; some split that argument at commas and pick a branch by word. Immediate
 * effects go straight to the managers and scene references, while delayed ones run as routines
 * that call back into the same handlers or lift the pause set on ScriptDialogue. References and
 * managers are looked up at the moment of use and skipped when absent. The handlers capture this
 * object, so they are removed again when it is destroyed.
 */
#include "dialogue/script_commands.h"

#include "audio/sound_manager.h"
#include "dialogue/object_marker.h"
#include "dialogue/prologue_end.h"
#include "dialogue/script_args.h"
#include "dialogue/script_dialogue.h"
#include "effects/effect_manager.h"
#include "effects/glitch_manager.h"
#include "persistence/stat_manager.h"
#include "platform/anim/animator.h"
#include "platform/dialogue/dialogue_presenter.h"
#include "platform/dialogue/dialogue_runner.h"
#include "platform/entity_template.h"
#include "scenes/scene_graph.h"
#include "scenes/transition.h"

namespace borvak {

namespace {

// How far "effect glitch" drives the glitch: strong, but short of the level's own maximum.
constexpr float SCRIPT_GLITCH = 0.75f;
// The two names differ in case and go to different calls: the first is a bool parameter, the
// second a state to play.
const int ALIEN_MAD_PARAM = Animator::StringToHash("alienMad");
const int ALIEN_MAD_STATE = Animator::StringToHash("AlienMad");

// A reference that no longer leads to an entity is passed over, so callers need no check of their
// own.
void SetShown(const Ref<Entity>& e, bool shown) {
  if (Entity* live = e.Get()) live->SetActive(shown);
}

// Matches inside longer words too: "freakout" contains "freak".
bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// The index of `name` in a list of names, or -1.
int IndexOf(const std::vector<std::string>& names, std::string_view name) {
  // The comparison is exact and case-sensitive, and the first of two equal names wins.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

void ScriptCommands::OnCreate() {
  _sd = GetComponent<ScriptDialogue>();
  _dr = GetComponent<DialogueRunner>();
  DialogueRunner* dr = _dr.Get();
  // Without a runner on this entity there is nothing to register with. A missing ScriptDialogue
  // does not stop registration, because the handlers test _sd themselves.
  if (!dr) return;
  using WithWord = void (ScriptCommands::*)(std::string_view);
  using Bare = void (ScriptCommands::*)();
  static constexpr std::pair<const char*, WithWord> WITH_WORD[] = {
      {"play", &ScriptCommands::PlayAudioTrack},
      {"animate", &ScriptCommands::PerformAnimation},
      {"workshop", &ScriptCommands::WorkshopCharacterCommand},
      {"alien", &ScriptCommands::AlienCharacterCommand},
      {"delay", &ScriptCommands::Delay},
      {"bed", &ScriptCommands::Bed},
      {"car", &ScriptCommands::Car},
      {"hide", &ScriptCommands::Hide},
      {"effect", &ScriptCommands::Effect},
  };
  static constexpr std::pair<const char*, Bare> BARE[] = {
      {"whiteflash", &ScriptCommands::PerformWhiteFlash},
      {"end", &ScriptCommands::EndDialogue},
      {"prologue", &ScriptCommands::PrologueEnd},
      {"RESET_PROGRESS", &ScriptCommands::ResetProgress},
  };
  // The member pointer is copied into the lambda as h, so the handler does not depend on the loop
  // variable after registration.
  for (const auto& [name, handler] : WITH_WORD)
    dr->AddCommandHandler(name, this, [this, h = handler](const DialogueCommand& c) { (this->*h)(c.arg); });
  for (const auto& [name, handler] : BARE)
    dr->AddCommandHandler(name, this, [this, h = handler](const DialogueCommand&) { (this->*h)(); });
  // Registered apart from the tables because it needs the whole command: the script name and line
  // go into its warning.
  dr->AddCommandHandler("indicate", this, [this](const DialogueCommand& c) { Indicate(c); });
  dr->failed.Subscribe(this, &ScriptCommands::OnDialogueFailed);
}

// Its routines stop with it, a pending resume included, so the presenter must not stay paused.
void ScriptCommands::OnDisable() {
  if (ScriptDialogue* sd = _sd.Get()) sd->DialogueResume();
}

void ScriptCommands::OnDestroyed() {
  if (ScriptDialogue* sd = _sd.Get()) sd->DialogueResume();
  if (DialogueRunner* dr = _dr.Get()) {
    // The registered lambdas hold a raw pointer to this component, so they must not outlive it.
    dr->RemoveCommandHandlers(this);
    dr->failed.Unsubscribe(this, &ScriptCommands::OnDialogueFailed);
  }
}

// A conversation that cannot run ends like one that said "end", so the player moves on.
void ScriptCommands::OnDialogueFailed(const std::string& /*message*/) { EndDialogue(); }

// ---- play ----

void ScriptCommands::PlayAudioTrack(std::string_view audioTrackName) {
  // A value of zero or below means play at once. "door,1.5" gives the track "door" and 1.5
  // seconds; "door,abc" falls back to -1 and plays immediately.
  float delay = -1;
  std::string_view track = audioTrackName;
  if (Contains(audioTrackName, ",")) {
    ScriptArgs::Split(audioTrackName, _pieces);
    track = _pieces[0];
    if (_pieces.size() > 1 && !ScriptArgs::ParseNumber(_pieces[1], delay)) delay = -1;
  }
  const ScriptAudio* cue = nullptr;
  for (const ScriptAudio& a : scriptClips)
    if (a.name == track) cue = &a;  // the last entry of that name wins
  if (!cue) return;
  if (delay <= 0) PlayNow(*cue);
  else StartRoutine(DelayAudioPlay(delay, *cue));
}

void ScriptCommands::PlayNow(const ScriptAudio& cue) {
  SoundManager* sm = SoundManager::instance();
  if (!sm) return;
  // Comes before the cue's own clip is started, so that StopAll cannot affect the new clip.
  if (cue.silence) sm->StopAll();
  sm->PlayScriptClip(cue.clip, cue.loops, cue.useMusicVolume);
}

// The cue is taken by value, so the routine keeps its own copy through the wait and does not rely
// on scriptClips staying unchanged.
Routine ScriptCommands::DelayAudioPlay(float delay, ScriptAudio cue) {
  co_await WaitSeconds{delay};
  PlayNow(cue);
}

// ---- animate, whiteflash ----

void ScriptCommands::PerformAnimation(std::string_view animationName) {
  if (Animator* a = targetAnimator.Get()) a->SetTrigger(animationName);
}

void ScriptCommands::PerformWhiteFlash() {
  _whiteflash = GetComponent<Transition>();
  Transition* flash = _whiteflash.Get();
  if (!flash) return;
  // Subscribed before the start, so a transition that completes immediately is still heard.
  flash->transitionComplete.Subscribe(this, &ScriptCommands::DisableTransition);
  flash->StartTransition();
}

void ScriptCommands::DisableTransition() {
  Transition* flash = _whiteflash.Get();
  if (!flash) return;
  // Drops the subscription made for this flash, so the next one begins with a single subscription
  // again.
  flash->transitionComplete.Unsubscribe(this, &ScriptCommands::DisableTransition);
  flash->DisableTransition();
}

// ---- end, prologue ----

void ScriptCommands::EndDialogue() {
  if (ScriptDialogue* sd = _sd.Get()) sd->DialogueEnd();
  // Just one of the two paths runs: the story graph advances here, or the subscribers of
  // endReceived take over what follows.
  if (!overrideEnding) {
    if (SceneGraph* flow = SceneGraph::instance()) flow->StoryGraphAdvance();
  } else {
    endReceived.Raise();
  }
}

// A prologue scene without its ending would leave the player on a hidden conversation for good: it ends
// the way "end" does instead.
void ScriptCommands::PrologueEnd() {
  if (ScriptDialogue* sd = _sd.Get()) sd->HideAll();
  Entity* ending = Entity::Find("PrologueEnd");
  // The namespace is spelled out because, inside this class, plain PrologueEnd names the member
  // function and not the component type.
  if (borvak::PrologueEnd* p = ending ? ending->GetComponent<borvak::PrologueEnd>() : nullptr) {
    p->TriggerPrologueEnding();
    return;
  }
  EndDialogue();
}

// ---- workshop ----

void ScriptCommands::WorkshopCharacterCommand(std::string_view command) {
  // _pieces is scratch shared with PlayAudioTrack and holds views, not copies, so it is valid only
  // until the next Split or the end of the argument's text.
  ScriptArgs::Split(command, _pieces);
  if (_pieces.size() < 2) return;
  if (_pieces[0] == "delay") {
    float delayTime = 0;
    if (!ScriptArgs::ParseNumber(_pieces[1], delayTime)) delayTime = 0;
    // Joined again with a ',' after every piece, so the delayed command ends in an empty piece.
    std::string rest;
    // "delay,2,ann,show" leaves "ann,show," to be run after 2 seconds.
    for (std::size_t i = 2; i < _pieces.size(); ++i) {
      rest.append(_pieces[i]);
      rest += ',';
    }
    StartRoutine(DelayWorkshopAction(delayTime, std::move(rest)));
    return;
  }
  // Names and characters are parallel lists joined by index. The bound check covers a character
  // list shorter than its names. "delay" is tested earlier, so it cannot serve as a character's
  // name.
  const int who = IndexOf(workshopCharacterNames, _pieces[0]);
  if (who < 0 || who >= static_cast<int>(workshopCharacters.size())) return;
  ScriptedCharacter* character = workshopCharacters[static_cast<std::size_t>(who)].Get();
  if (!character) return;
  const std::string_view verb = _pieces[1];
  if (verb == "show") {
    character->SetVisibility(true);
  } else if (verb == "hide") {
    character->SetVisibility(false);
  } else if (verb == "animate") {
    if (_pieces.size() > 2) character->SetAnimation(_pieces[2]);
  } else if (verb == "move" || verb == "place") {
    if (_pieces.size() < 3) return;
    // Destinations pair up by index in the same way; an unknown one leaves the character where it
    // is.
    const int where = IndexOf(workshopDestinations, _pieces[2]);
    if (where < 0 || where >= static_cast<int>(workshopDestinationLocations.size())) return;
    const Vec2 at = workshopDestinationLocations[static_cast<std::size_t>(where)];
    if (verb == "place") {
      character->PlaceAt(at);
    } else {
      std::optional<std::string> onArrival;
      // A fourth piece, even an empty one, is handed on as the arrival text. A delayed
      // "ann,move,door," therefore passes an empty string, where the direct "ann,move,door" passes
      // none.
      if (_pieces.size() > 3) onArrival = std::string(_pieces[3]);
      character->MoveTo(at, std::move(onArrival));
    }
  }
}

// The routine owns the command text, which keeps the views in _pieces valid while the handler
// runs. Since it goes through the full handler again, the remainder may itself start with "delay".
Routine ScriptCommands::DelayWorkshopAction(float delayTime, std::string command) {
  co_await WaitSeconds{delayTime};
  WorkshopCharacterCommand(command);
}

// ---- alien, delay ----

void ScriptCommands::AlienCharacterCommand(std::string_view whatDo) {
  const std::string word = ScriptArgs::Lower(whatDo);
  // Tested in order on the lower-cased text, so "freak show" makes the alien mad and does not
  // touch its visibility.
  if (Contains(word, "freek") || Contains(word, "freak")) {
    if (Animator* a = targetAnimator.Get()) {
      a->SetBool(ALIEN_MAD_PARAM, true);
      a->Play(ALIEN_MAD_STATE);
    }
  } else if (Contains(word, "chill")) {
    // Clears just the parameter; no state is played directly, unlike the mad branch.
    if (Animator* a = targetAnimator.Get()) a->SetBool(ALIEN_MAD_PARAM, false);
  } else if (Contains(word, "show") || Contains(word, "hide")) {
    SetShown(alien, Contains(word, "show"));
  }
}

// A value that is not a number, or a negative one, counts as no wait at all.
void ScriptCommands::Delay(std::string_view timeString) {
  ScriptDialogue* sd = _sd.Get();
  if (!sd) return;
  // The pause is a flag and not a count, so a single DialogueResume lifts it. It is set before the
  // routine starts, so the resume cannot come first, even with a wait of zero.
  sd->DialoguePause();
  float seconds = 0;
  if (!ScriptArgs::ParseNumber(timeString, seconds) || seconds < 0) seconds = 0;
  StartRoutine(ResumeDialogue(seconds));
}

Routine ScriptCommands::ResumeDialogue(float seconds) {
  co_await WaitSeconds{seconds};
  if (ScriptDialogue* sd = _sd.Get()) sd->DialogueResume();
}

// ---- props ----

void ScriptCommands::Bed(std::string_view what) {
  const std::string word = ScriptArgs::Lower(what);
  // The whole word must match, in either case; anything else leaves the bed as it is.
  if (word != "show" && word != "hide") return;
  if (Entity* bed = Entity::Find("Bed")) bed->SetActive(word == "show");
}

// Sets both cars together, so showing one also puts the other away.
void ScriptCommands::ShowCars(bool good, bool bad) {
  SetShown(goodCar, good);
  SetShown(badCar, bad);
}

void ScriptCommands::Car(std::string_view what) {
  const std::string word = ScriptArgs::Lower(what);
  SoundManager* sm = SoundManager::instance();
  if (word == "good") {
    ShowCars(true, false);
    // The car changes even when its clip or the sound manager is missing. The clip neither loops
    // nor uses the music volume.
    if (goodAudio && sm) sm->PlayScriptClip(goodAudio, false, false);
  } else if (word == "bad") {
    ShowCars(false, true);
    if (badAudio && sm) sm->PlayScriptClip(badAudio, false, false);
  } else if (word == "hide") {
    ShowCars(false, false);
  }
}

void ScriptCommands::Hide(std::string_view what) {
  // Compared as written, without lower-casing. "all" covers the listed objects and both cars; the
  // bed and the alien are included only if they are in that list.
  if (what == "all") {
    for (const Ref<Entity>& e : objectsToHide) SetShown(e, false);
    ShowCars(false, false);
  } else if (what == "bed") {
    if (Entity* bed = Entity::Find("Bed")) bed->SetActive(false);
  } else if (what == "car") {
    ShowCars(false, false);
  }
}

void ScriptCommands::Effect(std::string_view what) {
  EffectManager* em = EffectManager::instance();
  if (what == "hit") {
    if (em) em->TriggerHitEffect();
  } else if (what == "shake") {
    if (em) em->TriggerScreenShake();
  } else if (what == "vibrate") {
    if (em) em->TriggerDeviceVibration(EffectManager::STRONG_VIBRATION_MS);
  } else if (what == "glitch") {
    if (GlitchManager* gm = glitchManager.Get()) gm->SetMaxGlitch(SCRIPT_GLITCH);
  } else if (what == "none") {
    // Ends the glitch alone; the effects started through EffectManager are not touched.
    if (GlitchManager* gm = glitchManager.Get()) gm->DisableGlitch();
  }
}

void ScriptCommands::ResetProgress() {
  if (StatManager* sm = StatManager::instance()) sm->resetStoryProgress(true);
  if (EffectManager* em = EffectManager::instance()) {
    em->TriggerHitEffect();
    em->TriggerDeviceVibration(-1);  // the device's own default length
  }
  // Raised last, after the reset call, and also when either manager is absent.
  progressReset.Raise();
}

// ---- indicate ----

void ScriptCommands::Indicate(const DialogueCommand& command) {
  const std::string word = ScriptArgs::Lower(command.arg);
  if (word == "nothing") {
    // A marker may already be gone by now, so only live ones are destroyed before the list is
    // emptied.
    for (const Ref<Entity>& marker : _indicators)
      if (Entity* live = marker.Get()) Entity::Destroy(live);
    _indicators.clear();
    return;
  }
  static constexpr std::pair<const char*, const char*> TARGETS[] = {
      {"garbage", "Garbage"}, {"jukebox", "Jukebox"}, {"paint", "Paint"}, {"scrap", "Scrap"}};
  // Must stay in the order of TARGETS, since one index serves both: index 1 is "jukebox", the
  // entity "Jukebox" and the jukebox field.
  Ref<Entity>* fields[] = {&garbagePail, &jukebox, &paint, &scrap};
  for (std::size_t i = 0; i < std::size(TARGETS); ++i) {
    if (word != TARGETS[i].first) continue;
    Ref<Entity>& target = *fields[i];
    // A reference set in the scene takes precedence; otherwise the entity found by name is stored
    // in the field for later commands.
    if (!target) target = Entity::Find(TARGETS[i].second);
    if (!target) {
      _warnings.Once(command.script, command.line,
                     std::string("nothing to point at: the scene has no entity named '") + TARGETS[i].second + "'");
      return;
    }
    const Vec3 at = target->transform.Position();
    // Remembered so that "nothing" can remove it; repeating the command adds another marker.
    if (Entity* marker = SpawnIndicatorAtLocation({at.x, at.y}, 1, {0, 0})) _indicators.emplace_back(marker);
    return;
  }
}

// The new marker is not added to _indicators here, so a caller that wants "nothing" to clear it
// must store it there.
Entity* ScriptCommands::SpawnIndicatorAtLocation(Vec2 location, float scale, Vec2 offset) {
  return ObjectMarker::Spawn(objectIndicator, location, scale, offset, false);
}

}  // namespace borvak
