#pragma once
// The tutorial of the first story level. The level runs as usual until the first charging animal crosses a
// trigger zone (TutorialTrigger); then the game pauses and a speaker explains, line by line, what to do.
// A line may end in '#' and an action key that switches the tutorial into a lesson: it waits for a swipe,
// a tap, several taps, a pickup or a won wave, with hints and markers on screen, resumes the game for a
// moment after the player's answer and then pauses again for the next line. The last line ("end") marks
// the tutorial completed and moves the story on behind a fade.
//
// The lines are plain strings of the scene, revealed letter by letter in unscaled time (the game is paused
// while they show). At most one reveal (_coText) and one delayed action (_coDelay) run at a time; a new
// delayed action replaces the pending one. Gestures come from the InputManager on this entity, which must
// allow paused input; the player keeps its own for the moments of play.
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/entity_template.h"
#include "platform/gfx/sprite.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class InputManager;
class LevelLink;
class PlayerController;
class TimeManager;
class Transition;
class UiImage;
class UiText;

enum class TutorialState { START = 0, SWIPE = 1, TAP = 2, MULTITAP = 3, PICKUP = 4, WAVE = 5, DIALOGUE = 6, END = 7 };

class Tutorial : public Component {
 public:
  char SEP_CHAR = '#';
  AssetRef<Sprite> frame;
  std::vector<std::string> dialogue;
  std::vector<std::string> waveBanter;
  AssetRef<AudioClip> dialogueSound;
  float tapTime = 1.0f;
  float swipeTime = 1.0f;
  float pickupTime = 0.25f;
  float waveTime = 2.0f;
  int multiTapCount = 3;
  float multiTapTime = 0.5f;
  bool upperCase = true;
  float letterTime = 0.05f;
  bool allowTapComplete = false;
  Ref<Entity> frameRoot;
  Ref<Entity> boxRoot;
  Ref<Entity> nextLinePrompt;
  std::vector<Ref<Entity>> uiElements;
  Ref<Entity> timerIndicator, waveIndicator;
  Ref<Entity> tapIndicator, swipeIndicator;
  AssetRef<EntityTemplate> objectIndicator;
  float tapAppearanceDelay = 0, multitapAppearanceDelay = 0, swipeAppearanceDelay = 0;
  float pickupScale = 2.0f;
  Vec2 pickupOffset;
  float borvakScale = 4.5f;
  Vec2 borvakOffset;

  static const char* StateName(TutorialState s);
  // The live tutorial (set on its first frame), or null.
  static Tutorial* Live() { return _us.Get(); }
  static void TriggerTutorial();

  // Gestures.
  void Tap();
  void RightSwipe();
  void LeftSwipe();
  // Level events.
  void PlayerDodged() {}
  void PlayerAdvanced() {}
  void PickedUp();
  void WaveCompleted();
  void PlayerLost();
  // A resume from elsewhere (the pause menu) while the tutorial holds the game for a line.
  void TimeChanged(bool paused);

  void AdvanceDialogue(bool cancelDelay);
  void ReturnToDialogue();
  void ShowUI();
  void HideUI();
  void SceneEnd();
  bool PlayerSwiped();
  void SpawnIndicatorsForTag(std::string_view tag, float scale, Vec2 offset);
  void CleanObjectIndicators();
  // The position of every entity with the tag that has a sprite on screen (its own or a child's), once each.
  static void FindSpritesOnScreenWithTag(std::string_view tag, std::vector<Vec2>& positions);
  void CheckShowIndicator(int currLetter, int numLetters, float normAppear, const Ref<Entity>& toShow);
  // The line with only its first `displayIndex` bytes visible; the result lives until the next call.
  const std::string& ConstructPartiallyRevealed(int displayIndex, std::string_view dialogueLine);

  TutorialState State() const { return _state; }
  bool IsRevealing() const { return _revealing; }
  bool IsDelayPending() const { return _delaying; }
  bool IsTransitioning() const { return _transitioning; }
  int LineIndex() const { return _index; }
  int PlayerTapCount() const { return _playerTapCount; }
  bool IsBantering() const { return _bantering; }
  int BanterLine() const { return _banterLine; }
  const std::vector<Ref<Entity>>& ObjectIndicators() const { return _objectIndicators; }

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  enum class Step { SWIPE = 1, TAP = 2, MULTITAP = 3, PICKUP = 4, COMPLETE = 5 };

  Routine AppearingText(std::string text);
  Routine DelayReturnToDialogue(float delayTime);
  Routine DelayBanterLine(float delayTime);
  void RestartDelay(Routine routine);
  void StopDelay();
  void StopReveal();
  void Reveal(std::string text);
  void ApplyKey(std::string_view key);
  void SetState(TutorialState state, const char* key);
  void Report(Step step);
  void Swipe(bool right);
  void Subscribe();
  void Unsubscribe();
  void Hold();
  void Release();

  static Ref<Tutorial> _us;
  Ref<InputManager> _input;
  Ref<UiImage> _charFrame;
  Ref<UiText> _textBox;
  Ref<Transition> _transition;
  Ref<PlayerController> _pc;
  Ref<TimeManager> _time;
  Ref<Component> _level;        // the level controller whose events this tutorial hears
  LevelLink* _link = nullptr;   // its link; used only while _level is alive
  RoutineHandle _coText;
  RoutineHandle _coDelay;
  bool _revealing = false;  // a routine may end before its starter has its handle: these say what runs
  bool _delaying = false;
  bool _transitioning = false;
  bool _holding = false;  // the tutorial paused the game and waits for the player
  int _index = 0;
  TutorialState _state = TutorialState::START;
  int _playerTapCount = 0;
  std::vector<Ref<Entity>> _objectIndicators;
  bool _bantering = false;
  int _banterLine = 0;
  std::string _revealText;  // the line being revealed, as shown
  std::string _reveal;      // its partly revealed form
  std::vector<Vec2> _positions;
};

}  // namespace borvak
