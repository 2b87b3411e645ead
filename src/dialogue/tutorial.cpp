/*
 * Runs the tutorial as a state machine driven by the gesture, pickup, wave and pause events it
 * subscribes to on its first frame. AdvanceDialogue is the hub: it takes the line at `_index`,
 * lets ApplyKey set the state and then starts the reveal. In a lesson the awaited event calls
 * RestartDelay, and the delayed routine pauses the game again and asks AdvanceDialogue for the
 * next line. Hold and Release pair each pause or resume with `_holding`, which TimeChanged relies
 * on. The "end" key leads to SceneEnd, after which OnFrame waits for the fade.
 */
#include "dialogue/tutorial.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "audio/sound_manager.h"
#include "core/input_manager.h"
#include "core/level_link.h"
#include "core/time_manager.h"
#include "dialogue/object_marker.h"
#include "dialogue/reveal_text.h"
#include "persistence/stat_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/trace.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "player/player_controller.h"
#include "scenes/scene_graph.h"
#include "scenes/transition.h"

namespace borvak {

Ref<Tutorial> Tutorial::_us;

namespace {
void SetShown(const Ref<Entity>& e, bool shown) {
  if (Entity* live = e.Get()) live->SetActive(shown);
}

void StopTalkSound() {
  if (SoundManager* sm = SoundManager::instance()) sm->StopScriptDialogueSnd();
}

bool GameOver() {
  const LevelLink* level = LevelLink::Current();
  return level && level->IsGameOver();
}

// The text of a line and its action key: the first two pieces between separators; no key without one.
void SplitLine(std::string_view line, char sep, std::string_view& text, std::string_view& key, bool& hasKey) {
  // With '#' as separator, "Swipe!#doswipe" gives the text "Swipe!" and the key "doswipe"; in
  // "a#b#c" the "c" is dropped. "Go#" does have a key, an empty one, which ApplyKey matches to
  // nothing.
  const std::size_t at = line.find(sep);
  hasKey = at != std::string_view::npos;
  text = line.substr(0, at);
  key = {};
  if (!hasKey) return;
  const std::string_view rest = line.substr(at + 1);
  key = rest.substr(0, rest.find(sep));
}

const char* StepName(int step) {
  switch (step) {
    case 1: return "SWIPE";
    case 2: return "TAP";
    case 3: return "MULTITAP";
    case 4: return "PICKUP";
    case 5: return "COMPLETE";
  }
  return "?";
}
}  // namespace

const char* Tutorial::StateName(TutorialState s) {
  switch (s) {
    case TutorialState::START: return "START";
    case TutorialState::SWIPE: return "SWIPE";
    case TutorialState::TAP: return "TAP";
    case TutorialState::MULTITAP: return "MULTITAP";
    case TutorialState::PICKUP: return "PICKUP";
    case TutorialState::WAVE: return "WAVE";
    case TutorialState::DIALOGUE: return "DIALOGUE";
    case TutorialState::END: return "END";
  }
  return "?";
}

// ---- start ----

void Tutorial::OnFirstFrame() {
  _input = GetComponent<InputManager>();
  if (Entity* root = frameRoot.Get()) {
    root->SetActive(false);
    _charFrame = root->GetComponentInChildren<UiImage>(true);
  }
  if (Entity* root = boxRoot.Get()) {
    root->SetActive(false);
    _textBox = root->GetComponentInChildren<UiText>(true);
  }
  if (UiImage* portrait = _charFrame.Get(); portrait && frame) portrait->SetSprite(frame);
  if (Entity* player = Entity::FindWithTag("Player")) _pc = player->GetComponent<PlayerController>();
  // Comes after `_input` and `_pc` are looked up, because Subscribe skips whatever is still null.
  // `_us` is set after it, so TriggerTutorial does nothing before this point.
  Subscribe();
  _us = this;
  AnalyticsManager::ReportTutorialEvent(AnalyticsManager::TutorialType::START);
}

void Tutorial::Subscribe() {
  if (InputManager* in = _input.Get()) {
    in->tapEvent.Subscribe(this, &Tutorial::Tap);
    in->rightEvent.Subscribe(this, &Tutorial::RightSwipe);
    in->leftEvent.Subscribe(this, &Tutorial::LeftSwipe);
  }
  if (PlayerController* pc = _pc.Get()) {
    pc->dodgeEvent.Subscribe(this, &Tutorial::PlayerDodged);
    pc->advanceEvent.Subscribe(this, &Tutorial::PlayerAdvanced);
  }
  if (TimeManager* tm = TimeManager::instance()) {
    _time = tm;
    tm->pauseChange.Subscribe(this, &Tutorial::TimeChanged);
  }
  if (LevelLink* level = LevelLink::Current()) {
    _link = level;
    _level = LevelLink::CurrentOwner();
    level->pickupEvent.Subscribe(this, &Tutorial::PickedUp);
    level->waveCompleteEvent.Subscribe(this, &Tutorial::WaveCompleted);
    level->gameOverSequenceBegins.Subscribe(this, &Tutorial::PlayerLost);
  }
}

void Tutorial::Unsubscribe() {
  if (InputManager* in = _input.Get()) {
    in->tapEvent.Unsubscribe(this, &Tutorial::Tap);
    in->rightEvent.Unsubscribe(this, &Tutorial::RightSwipe);
    in->leftEvent.Unsubscribe(this, &Tutorial::LeftSwipe);
  }
  if (PlayerController* pc = _pc.Get()) {
    pc->dodgeEvent.Unsubscribe(this, &Tutorial::PlayerDodged);
    pc->advanceEvent.Unsubscribe(this, &Tutorial::PlayerAdvanced);
  }
  if (TimeManager* tm = _time.Get()) tm->pauseChange.Unsubscribe(this, &Tutorial::TimeChanged);
  if (_level && _link) {
    _link->pickupEvent.Unsubscribe(this, &Tutorial::PickedUp);
    _link->waveCompleteEvent.Unsubscribe(this, &Tutorial::WaveCompleted);
    _link->gameOverSequenceBegins.Unsubscribe(this, &Tutorial::PlayerLost);
  }
  _link = nullptr;
}

void Tutorial::OnDestroyed() {
  Unsubscribe();
  CleanObjectIndicators();
}

void Tutorial::TriggerTutorial() {
  Tutorial* us = _us.Get();
  if (!us) return;
  if (const TimeManager* tm = TimeManager::instance(); tm && tm->IsGamePaused()) return;
  for (const Ref<Entity>& e : us->uiElements) SetShown(e, true);
  us->Hold();
  // Set before the first line is read, because a line with "showpickup" or "showborvak" leaves the
  // state alone, and a tap reads on only in DIALOGUE.
  us->SetState(TutorialState::DIALOGUE, nullptr);
  us->AdvanceDialogue(true);
}

void Tutorial::Hold() {
  _holding = true;
  if (TimeManager* tm = TimeManager::instance()) tm->PauseGame();
}

void Tutorial::Release() {
  // Cleared before ResumeGame: were it still set when the resume is announced, TimeChanged would
  // pause the game again at once.
  _holding = false;
  if (TimeManager* tm = TimeManager::instance()) tm->ResumeGame();
}

// The pause menu resumes the game when it closes; while a line waits for the player the game must stay
// still under it, or the herd would run over a player who is reading.
void Tutorial::TimeChanged(bool paused) {
  if (paused || !_holding) return;
  if (TimeManager* tm = TimeManager::instance()) tm->PauseGame();
}

void Tutorial::SetState(TutorialState state, const char* key) {
  if (state == _state) return;
  _state = state;
  if (Trace::Enabled())
    Trace::Emit("tutorial", {{"state", StateName(state)}, {"key", key ? nlohmann::json(key) : nlohmann::json()}});
}

void Tutorial::Report(Step step) {
  // The step goes over as a number, so Step and TutorialType have to number the same lessons
  // alike.
  AnalyticsManager::ReportTutorialEvent(static_cast<AnalyticsManager::TutorialType>(step));
  if (Trace::Enabled()) Trace::Emit("tutorial_step", {{"step", StepName(static_cast<int>(step))}});
}

// ---- the conversation ----

void Tutorial::AdvanceDialogue(bool cancelDelay) {
  if (_state == TutorialState::END || _transitioning || GameOver()) return;
  // A call during a reveal never moves to the next line: it is dropped, or with allowTapComplete
  // it finishes the present one, and `_index` stays.
  if (_revealing) {
    if (!allowTapComplete) return;
    StopReveal();
    if (UiText* box = _textBox.Get()) box->text.assign(_revealText);
    StopTalkSound();
    SetShown(nextLinePrompt, true);
    return;
  }
  if (cancelDelay) StopDelay();
  SetShown(nextLinePrompt, false);
  // Old markers go before ApplyKey runs, which may spawn new ones for this line; cleaning later
  // would remove those too.
  CleanObjectIndicators();
  SetShown(tapIndicator, false);
  SetShown(swipeIndicator, false);

  // Past the last line the tutorial ends as if the last line had said so: a player must never be left in
  // a paused game with nothing more to read.
  const bool pastTheEnd = _index < 0 || _index >= static_cast<int>(dialogue.size());
  std::string_view text, key;
  bool hasKey = true;
  if (pastTheEnd) key = "end";
  else SplitLine(dialogue[static_cast<std::size_t>(_index)], SEP_CHAR, text, key, hasKey);
  // Kept before the key acts: "end" may leave the scene, and the line must not depend on what follows.
  std::string shown(text);
  // The state has to be settled before Reveal, since AppearingText picks the hint to show by
  // `_state`. A line without a key ends a lesson and lets a tap read on.
  if (!hasKey) SetState(TutorialState::DIALOGUE, nullptr);
  else ApplyKey(key);
  SetShown(timerIndicator, hasKey && key == "showtimer");
  SetShown(waveIndicator, hasKey && key == "showwave");
  // A line that is only a key, such as "#dowave", has empty text: the key acts, and the box keeps
  // what it had.
  if (shown.size() >= 2) {
    if (upperCase) RevealText::ToUpper(shown);
    Reveal(std::move(shown));
  }
  ++_index;
}

void Tutorial::ApplyKey(std::string_view key) {
  // The view need not be null-terminated where the key ends, and SetState takes a C string, hence
  // the copy. An unknown key changes nothing.
  const std::string k(key);
  if (key == "showpickup") {
    SpawnIndicatorsForTag("Collectable", pickupScale, pickupOffset);
  } else if (key == "showborvak") {
    SpawnIndicatorsForTag("Borvak", borvakScale, borvakOffset);
  } else if (key == "showtimer" || key == "showwave") {
    SetState(TutorialState::DIALOGUE, k.c_str());
  } else if (key == "doswipe") {
    SetState(TutorialState::SWIPE, k.c_str());
  } else if (key == "dotap" || key == "domultitap") {
    SetState(key == "dotap" ? TutorialState::TAP : TutorialState::MULTITAP, k.c_str());
    // Taps are counted per lesson. The reset stands outside SetState because two "dotap" lines in
    // a row keep the same state, and the second must accept a tap too.
    _playerTapCount = 0;
  } else if (key == "dopickup" || key == "dowave") {
    Release();
    SetState(key == "dopickup" ? TutorialState::PICKUP : TutorialState::WAVE, k.c_str());
    HideUI();
  } else if (key == "end") {
    Release();
    HideUI();
    SceneEnd();
    SetState(TutorialState::END, k.c_str());
  }
}

void Tutorial::Reveal(std::string text) {
  StopReveal();
  RoutineHandle h = StartRoutine(AppearingText(std::move(text)));
  // StartRoutine runs AppearingText up to its first wait. A text of two spaces never waits, so its
  // routine is already over here and the handle must not be kept.
  if (_revealing) _coText = h;
}

void Tutorial::StopReveal() {
  if (_coText) StopRoutine(_coText);
  _coText = {};
  _revealing = false;
}

Routine Tutorial::AppearingText(std::string text) {
  _revealing = true;
  _revealText = std::move(text);
  SetShown(nextLinePrompt, false);
  if (SoundManager* sm = SoundManager::instance(); sm && dialogueSound) sm->StartScriptDialogueSnd(dialogueSound);
  if (UiText* box = _textBox.Get()) box->text.clear();
  const int length = static_cast<int>(_revealText.size());
  for (std::size_t i = 0; i < _revealText.size(); i = RevealText::NextCharacter(_revealText, i)) {
    // Spaces cost no time: 20 single-byte characters, 3 of them spaces, take 17 waits, about 0.85
    // s at a letterTime of 0.05.
    if (_revealText[i] == ' ') continue;
    // Byte i itself is still hidden in step i: "GO" shows nothing, then "G", and is whole only
    // after the last wait. The box is looked up anew because it may be gone after a wait.
    if (UiText* box = _textBox.Get()) box->text.assign(ConstructPartiallyRevealed(static_cast<int>(i), _revealText));
    // A letter of several bytes ends the line at its first byte: that is the line's last letter.
    const int letter = RevealText::NextCharacter(_revealText, i) >= _revealText.size() ? length - 1 : static_cast<int>(i);
    if (_state == TutorialState::SWIPE) CheckShowIndicator(letter, length, swipeAppearanceDelay, swipeIndicator);
    else if (_state == TutorialState::TAP) CheckShowIndicator(letter, length, tapAppearanceDelay, tapIndicator);
    else if (_state == TutorialState::MULTITAP) CheckShowIndicator(letter, length, multitapAppearanceDelay, tapIndicator);
    co_await WaitRealSeconds{letterTime};
  }
  if (UiText* box = _textBox.Get()) box->text.assign(_revealText);
  StopTalkSound();
  SetShown(nextLinePrompt, true);
  _coText = {};
  _revealing = false;
}

const std::string& Tutorial::ConstructPartiallyRevealed(int displayIndex, std::string_view dialogueLine) {
  RevealText::Build(_reveal, dialogueLine, static_cast<std::size_t>(std::max(displayIndex, 0)));
  return _reveal;
}

void Tutorial::CheckShowIndicator(int currLetter, int numLetters, float normAppear, const Ref<Entity>& toShow) {
  if (!toShow || numLetters <= 0) return;
  // With 20 letters and a normAppear of 0.5, letter 10 gives exactly 0.5 and is not enough; letter
  // 11 gives 0.55 and shows the hint. The last-letter test lets it appear even when normAppear is
  // 1.
  if (currLetter == numLetters - 1 || static_cast<float>(currLetter) / static_cast<float>(numLetters) > normAppear)
    SetShown(toShow, true);
}

void Tutorial::ShowUI() {
  for (const Ref<Entity>& e : uiElements) SetShown(e, true);
}

void Tutorial::HideUI() {
  for (const Ref<Entity>& e : uiElements) SetShown(e, false);
  // ShowUI has no counterpart to this: the prompt comes back only once a line is fully shown.
  SetShown(nextLinePrompt, false);
}

// ---- delayed returns ----

void Tutorial::RestartDelay(Routine routine) {
  // Goes first because it clears `_delaying`, which the new routine sets as it starts. As in
  // Reveal, the handle is kept only if the routine is still waiting.
  StopDelay();
  RoutineHandle h = StartRoutine(std::move(routine));
  if (_delaying) _coDelay = h;
}

void Tutorial::StopDelay() {
  if (_coDelay) StopRoutine(_coDelay);
  _coDelay = {};
  _delaying = false;
}

Routine Tutorial::DelayReturnToDialogue(float delayTime) {
  _delaying = true;
  co_await WaitSeconds{delayTime};
  _coDelay = {};
  _delaying = false;
  Hold();
  ShowUI();
  AdvanceDialogue(false);
}

Routine Tutorial::DelayBanterLine(float delayTime) {
  _delaying = true;
  co_await WaitSeconds{delayTime};
  _coDelay = {};
  _delaying = false;
  // Checked before Hold, or the game would pause with nothing to read. With two banter lines, the
  // first two calls show one each and the third shows none.
  if (_banterLine >= static_cast<int>(waveBanter.size())) co_return;
  _bantering = true;
  Hold();
  ShowUI();
  // Banter is not split at SEP_CHAR and leaves `_index` and the state alone, so the dialogue later
  // goes on where it stopped.
  std::string line = waveBanter[static_cast<std::size_t>(_banterLine++)];
  if (upperCase) RevealText::ToUpper(line);
  Reveal(std::move(line));
}

void Tutorial::ReturnToDialogue() {
  StopDelay();
  Hold();
  ShowUI();
  AdvanceDialogue(true);
}

// ---- gestures ----

void Tutorial::Tap() {
  if (_revealing || _transitioning) return;
  switch (_state) {
    case TutorialState::DIALOGUE: AdvanceDialogue(true); break;
    case TutorialState::TAP:
      if (_playerTapCount != 0) break;
      SetShown(tapIndicator, false);
      HideUI();
      Release();
      if (PlayerController* pc = _pc.Get()) pc->PlayerAdvance();
      RestartDelay(DelayReturnToDialogue(tapTime));
      ++_playerTapCount;
      Report(Step::TAP);
      break;
    case TutorialState::MULTITAP:
      // With a multiTapCount of 3, taps 1 to 3 each advance the player. The fourth only starts the
      // delayed return and raises the count to 4, so later taps do nothing.
      if (_playerTapCount < multiTapCount) {
        HideUI();
        Release();
        if (PlayerController* pc = _pc.Get()) pc->PlayerAdvance();
        ++_playerTapCount;
      } else if (_playerTapCount == multiTapCount) {
        SetShown(tapIndicator, false);
        RestartDelay(DelayReturnToDialogue(multiTapTime));
        ++_playerTapCount;
        Report(Step::MULTITAP);
      }
      break;
    case TutorialState::PICKUP:
      // Before any banter a tap is left alone here. Closing a banter line resumes the game but
      // stays in PICKUP, because the pickup is still awaited.
      if (!_bantering) break;
      HideUI();
      Release();
      break;
    default: break;
  }
}

void Tutorial::RightSwipe() { Swipe(true); }
void Tutorial::LeftSwipe() { Swipe(false); }

void Tutorial::Swipe(bool right) {
  if (_revealing || _transitioning || _state != TutorialState::SWIPE) return;
  if (!PlayerSwiped()) return;
  if (PlayerController* pc = _pc.Get()) {
    if (right) pc->PlayerDodgeRight();
    else pc->PlayerDodgeLeft();
  }
}

bool Tutorial::PlayerSwiped() {
  if (_revealing || _transitioning) return false;
  SetShown(swipeIndicator, false);
  HideUI();
  Release();
  RestartDelay(DelayReturnToDialogue(swipeTime));
  Report(Step::SWIPE);
  return true;
}

// ---- level events ----

void Tutorial::PickedUp() {
  if (_state != TutorialState::PICKUP) return;
  // This also replaces a banter line still waiting: with the default times, one due 2 s after a
  // wave gives way to the next dialogue line after 0.25 s.
  RestartDelay(DelayReturnToDialogue(pickupTime));
  Report(Step::PICKUP);
}

void Tutorial::WaveCompleted() {
  if (_state == TutorialState::PICKUP) RestartDelay(DelayBanterLine(waveTime));
  else if (_state == TutorialState::WAVE) RestartDelay(DelayReturnToDialogue(waveTime));
}

void Tutorial::PlayerLost() {
  // Once the state is END, AdvanceDialogue refuses to go on. `_holding` is dropped without
  // resuming the game, which keeps TimeChanged from pausing it again.
  SetState(TutorialState::END, nullptr);
  _holding = false;
  StopAllRoutines();
  // Stopped routines never reach the lines that clear these, so they are reset by hand.
  _coText = _coDelay = {};
  _revealing = _delaying = false;
  StopTalkSound();
  HideUI();
  for (const Ref<Entity>* e : {&timerIndicator, &waveIndicator, &tapIndicator, &swipeIndicator}) SetShown(*e, false);
  for (const Ref<Entity>& marker : _objectIndicators) SetShown(marker, false);
  CleanObjectIndicators();
}

// ---- markers ----

void Tutorial::FindSpritesOnScreenWithTag(std::string_view tag, std::vector<Vec2>& positions) {
  positions.clear();
  // Both lists keep their capacity between calls, so the function is not reentrant. Their raw
  // pointers may be stale after it returns, hence the clearing before each use.
  static std::vector<Entity*> tagged;
  static std::vector<SpriteRenderer*> sprites;
  tagged.clear();
  Entity::FindAllWithTag(tag, tagged);
  for (const Entity* e : tagged) {
    sprites.clear();
    e->GetComponentsInChildren(sprites);
    if (std::any_of(sprites.begin(), sprites.end(), [](const SpriteRenderer* r) { return r->IsVisible(); })) {
      const Vec3 p = e->transform.Position();
      positions.push_back({p.x, p.y});
    }
  }
}

void Tutorial::SpawnIndicatorsForTag(std::string_view tag, float scale, Vec2 offset) {
  FindSpritesOnScreenWithTag(tag, _positions);
  for (const Vec2 at : _positions)
    if (Entity* marker = ObjectMarker::Spawn(objectIndicator, at, scale, offset, true))
      _objectIndicators.emplace_back(marker);
}

void Tutorial::CleanObjectIndicators() {
  for (const Ref<Entity>& marker : _objectIndicators)
    if (Entity* live = marker.Get()) Entity::Destroy(live);
  // Emptied so that PlayerLost followed by OnDestroyed destroys nothing twice.
  _objectIndicators.clear();
}

// ---- the end ----

void Tutorial::SceneEnd() {
  Report(Step::COMPLETE);
  // Like a won story level, the finished tutorial keeps its points, in the jungle's slot.
  if (LevelLink* level = LevelLink::Current()) level->RecordHighScore();
  if (StatManager* sm = StatManager::instance()) sm->setTutorialComplete(true, true);
  _transition = GetComponent<Transition>();
  Transition* fade = _transition.Get();
  // Without a Transition on this entity the story moves on immediately. With one, `_transitioning`
  // blocks gestures and further lines, and OnFrame moves on when the fade is finished.
  if (!fade) {
    if (SceneGraph* flow = SceneGraph::instance()) flow->StoryGraphAdvance();
    return;
  }
  fade->immediately = false;
  fade->transitionTo = true;
  _transitioning = true;
  fade->StartTransition();
}

// The scene flow ignores repeats while it loads, so asking every frame until the scene goes is harmless.
void Tutorial::OnFrame() {
  if (!_transitioning) return;
  if (const Transition* fade = _transition.Get(); fade && fade->IsFinished())
    if (SceneGraph* flow = SceneGraph::instance()) flow->StoryGraphAdvance();
}

}  // namespace borvak
