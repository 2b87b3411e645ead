/*
 * Shows script lines and option sets through two routines, RunLine and RunOptions, which poll
 * members once a frame until a callback changes them. TapFunction sets the two line flags:
 * _fillLine cuts the reveal short and, once the line stands complete, makes the next tap set
 * _advanceLine. SetOption passes a choice to the stored chooser and empties it, which ends
 * RunOptions. DialogueStopped resets the same members when the dialogue stops. OnEnable and
 * OnDisable keep a static list of presenters, from which Active picks.
 */
#include "dialogue/script_dialogue.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "core/input_manager.h"
#include "core/time_manager.h"
#include "dialogue/line_parts.h"
#include "dialogue/reveal_text.h"
#include "dialogue/script_participant.h"
#include "platform/dialogue/dialogue_runner.h"
#include "platform/trace.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_text.h"
#include "scenes/scene_graph.h"

namespace borvak {

namespace {
std::vector<Ref<ScriptDialogue>>& EnabledPresenters() {
  static std::vector<Ref<ScriptDialogue>> enabled;
  return enabled;
}

void ShowPrompt(const Ref<Entity>& prompt, bool show) {
  if (Entity* p = prompt.Get()) p->SetActive(show);
}

void StopTalkSound() {
  if (SoundManager* sm = SoundManager::instance()) sm->StopScriptDialogueSnd();
}
}  // namespace

ScriptParticipant* ScriptDialogue::ActiveParticipant() const { return _activeP.Get(); }
DialogueRunner* ScriptDialogue::Runner() const { return _dr.Get(); }

ScriptDialogue* ScriptDialogue::Active() {
  auto& list = EnabledPresenters();
  // Searched from the back: with A enabled before B this gives B, and A again once B is disabled.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (ScriptDialogue* d = it->Get(); d && d->IsActiveAndEnabled()) return d;
  return nullptr;
}

void ScriptDialogue::OnCreate() {
  _input = GetComponent<InputManager>();
  if (InputManager* input = _input.Get()) input->tapEvent.Subscribe(this, &ScriptDialogue::TapFunction);
  _dr = GetComponent<DialogueRunner>();
}

void ScriptDialogue::OnEnable() { EnabledPresenters().emplace_back(this); }

void ScriptDialogue::OnDisable() {
  std::erase_if(EnabledPresenters(), [this](const Ref<ScriptDialogue>& d) { return !d || d.Get() == this; });
}

void ScriptDialogue::OnDestroyed() {
  if (InputManager* input = _input.Get()) input->tapEvent.Unsubscribe(this, &ScriptDialogue::TapFunction);
}

void ScriptDialogue::OnFirstFrame() {
  if (!startAutomatically) return;
  if (SceneGraph* flow = SceneGraph::instance()) flow->SetDialogueText();
  if (dialogueStartTime > 0.01f) StartRoutine(DelayDialogueStart(dialogueStartTime));
  else if (DialogueRunner* dr = _dr.Get()) dr->StartDialogueAtStartNode();
}

Routine ScriptDialogue::DelayDialogueStart(float time) {
  co_await WaitSeconds{time};
  if (DialogueRunner* dr = _dr.Get()) dr->StartDialogueAtStartNode();
}

const std::string& ScriptDialogue::ConstructPartiallyRevealed(int displayIndex, std::string_view dialogueLine) {
  // Cast unclamped, -1 would become a huge count instead of 0.
  RevealText::Build(_reveal, dialogueLine, static_cast<std::size_t>(std::max(displayIndex, 0)));
  return _reveal;
}

// The first match in list order wins, and the key may be any part of the joined names: "ANN" also
// finds a "JOANNA" listed earlier. Case matters, and an empty key matches the first live
// participant. The scene is asked only when the list has no entries, not when its refs are dead.
ScriptParticipant* ScriptDialogue::FindSpeaker(std::string_view key) {
  _speakers.clear();
  for (const Ref<ScriptParticipant>& p : participants)
    if (ScriptParticipant* live = p.Get()) _speakers.push_back(live);
  if (participants.empty()) ScriptParticipant::SceneParticipants(_speakers);
  for (ScriptParticipant* p : _speakers)
    if (p->ToString().find(key) != std::string::npos) return p;
  return nullptr;
}

// Assigning into the label's own string keeps its buffer: a growing line reallocates nothing.
void ScriptDialogue::SetLabel(std::string_view text) {
  if (UiText* label = _lineText.Get()) label->text.assign(text);
}

Routine ScriptDialogue::RunLine(DialogueLine line) {
  _dialogueRunning = true;
  // Hidden before the pause loop, so the last speaker's box is gone during a pause and stays gone
  // if the new line finds no speaker.
  if (ScriptParticipant* shown = _activeP.Get()) shown->Display(false);
  _activeP = nullptr;
  while (_dialoguePaused) co_await NextFrame{};

  const LineParts parts = LineParts::Split(line.text, FRAME_PRE, FRAME_POST, META_SEP);
  ScriptParticipant* speaker = nullptr;
  if (parts.wellFormed) {
    speaker = FindSpeaker(parts.speaker);
    if (!speaker) co_return;
  } else {
    speaker = _lastSpeaker.Get();
    _warnings.Once(line.script, line.line,
                   speaker ? "a line without '(' or ':'; shown as it stands, for the last speaker"
                           : "a line without '(' or ':' and no speaker before it; not shown");
    if (!speaker) co_return;
  }
  _activeP = speaker;
  _lastSpeaker = speaker;
  UiText* nameLabel = nullptr;
  UiText* lineLabel = nullptr;
  speaker->GetTextElements(nameLabel, lineLabel);
  _nameText = nameLabel;
  _lineText = lineLabel;
  if (parts.wellFormed && nameLabel) {
    nameLabel->text.assign(parts.speaker);
    if (upperCase) RevealText::ToUpper(nameLabel->text);
  }
  // Must come before Display(true), which switches the portrait off again if ShowFrame has just
  // hidden it; the other way round it would stay visible for this line.
  if (parts.wellFormed && parts.frame) speaker->ShowFrame(*parts.frame);
  speaker->SetFont();
  speaker->Display(true);
  if (Trace::Enabled())
    Trace::Emit("dialogue_line", {{"speaker", parts.wellFormed ? parts.speaker : std::string_view()},
                                  {"portrait", parts.frame ? nlohmann::json(*parts.frame) : nlohmann::json()},
                                  {"text", parts.text}});
  SoundManager* sm = SoundManager::instance();
  if (speaker->GetDialogueSound() && sm) sm->StartScriptDialogueSnd(speaker->GetDialogueSound());

  _text.assign(parts.text);
  if (upperCase) RevealText::ToUpper(_text);
  // Each step shows the text before byte i, so the last letter appears only with the SetLabel
  // after the loop. Spaces cost no wait: "HI YO" shows "", "H", "HI " and "HI Y", four waits of
  // letterTime, or 0.08 s at 0.02.
  for (std::size_t i = 0; i < _text.size() && !_fillLine; i = RevealText::NextCharacter(_text, i)) {
    if (_text[i] == ' ') continue;
    SetLabel(ConstructPartiallyRevealed(static_cast<int>(i), _text));
    co_await WaitSeconds{letterTime};
  }
  SetLabel(_text);
  if ((sm = SoundManager::instance())) sm->StopScriptDialogueSnd();
  ShowPrompt(continuePrompt, true);

  co_await WaitSeconds{postLineDelayTime};
  // If a tap cut the reveal short, _fillLine is already set and a further tap during the delay has
  // set _advanceLine; clearing it here keeps that tap from leaving the line. Setting _fillLine
  // then makes the next tap count as the one that leaves.
  _advanceLine = false;
  _fillLine = true;
  while (!_advanceLine) co_await NextFrame{};
  _fillLine = false;
  _advanceLine = false;
  ShowPrompt(continuePrompt, false);
}

void ScriptDialogue::TapFunction() {
  // With a choice open, a tap must not reach the flags: it would set _fillLine, and the next line
  // would appear whole at once.
  if (_setSelectedOption) return;
  const DialogueRunner* dr = _dr.Get();
  if (!dr || !dr->IsDialogueRunning() || !_dialogueRunning) return;
  if (_fillLine) _advanceLine = true;
  else _fillLine = true;
}

Routine ScriptDialogue::RunOptions(std::span<const std::string> options, DialogueOptionChooser chooser) {
  const std::vector<Ref<Button>>& buttons = options.size() >= 4 ? optionButtons_5 : optionButtons_3;
  _offered = static_cast<int>(options.size());
  for (std::size_t i = 0; i < options.size() && i < buttons.size(); ++i) {
    Button* b = buttons[i].Get();
    if (!b) continue;
    b->GetEntity()->SetActive(true);
    if (UiText* label = b->GetEntity()->GetComponentInChildren<UiText>(true)) {
      label->text.assign(options[i]);
      if (upperCase) RevealText::ToUpper(label->text);
    }
  }
  // Stored after the labels are filled; from here SetOption accepts a choice.
  _setSelectedOption = std::move(chooser);
  while (_setSelectedOption) co_await NextFrame{};
  _offered = 0;
  HideButtons(optionButtons_3);
  HideButtons(optionButtons_5);
}

void ScriptDialogue::SetOption(int selectedOption) {
  if (const TimeManager* tm = TimeManager::instance(); tm && tm->IsGamePaused()) return;
  // A chooser that returns false keeps the choice open, so another option can still be picked.
  if (!_setSelectedOption || !_setSelectedOption(selectedOption)) return;
  _setSelectedOption = nullptr;
}

Routine ScriptDialogue::RunCommand(DialogueCommand /*command*/) { co_await NextFrame{}; }

void ScriptDialogue::DialogueStopped() {
  // RunLine stops the sound only after its reveal, so a line cut off midway needs it stopped here.
  StopTalkSound();
  ShowPrompt(continuePrompt, false);
  _fillLine = false;
  _advanceLine = false;
  _setSelectedOption = nullptr;
  _offered = 0;
  HideButtons(optionButtons_3);
  HideButtons(optionButtons_5);
}

void ScriptDialogue::HideButtons(const std::vector<Ref<Button>>& buttons) {
  for (const Ref<Button>& b : buttons)
    if (Button* live = b.Get()) live->GetEntity()->SetActive(false);
}

void ScriptDialogue::HideAll() {
  HideButtons(optionButtons_3);
  _speakers.clear();
  for (const Ref<ScriptParticipant>& p : participants)
    if (ScriptParticipant* live = p.Get()) live->Display(false);
  if (participants.empty()) {
    ScriptParticipant::SceneParticipants(_speakers);
    for (ScriptParticipant* p : _speakers) p->Display(false);
  }
}

}  // namespace borvak
