#pragma once
// The presenter of a dialogue scene. For each line the runtime hands it, it finds the speaker among the
// participants, shows their name, portrait and box, reveals the line letter by letter with the speaker's
// talk sound, and waits for taps: the first completes the line, one after the post-line delay leaves it.
// Option sets appear on three buttons, or on five for four or five options. The runtime (DialogueRunner)
// and the touch input (InputManager) sit on the same entity; commands go to ScriptCommands.
//
// _fillLine, _advanceLine and _setSelectedOption are the only hand-over between the tap callback, the
// option buttons and the running routine.
#include <span>
#include <string>
#include <vector>

#include "dialogue/script_warnings.h"
#include "platform/component.h"
#include "platform/dialogue/dialogue_presenter.h"
#include "platform/entity.h"
#include "platform/object.h"

namespace borvak {

class Button;
class DialogueRunner;
class InputManager;
class ScriptParticipant;
class UiText;

class ScriptDialogue : public Component, public DialoguePresenter {
 public:
  char META_SEP = ':';
  char FRAME_PRE = '(';
  char FRAME_POST = ')';
  bool startAutomatically = true;
  bool upperCase = true;
  float letterTime = 0.02f;
  float dialogueStartTime = 2.0f;
  float postLineDelayTime = 0.15f;
  // Searched in order; when empty, every participant of the scene in the order they were created.
  std::vector<Ref<ScriptParticipant>> participants;
  Ref<Entity> continuePrompt;
  std::vector<Ref<Button>> optionButtons_3;
  std::vector<Ref<Button>> optionButtons_5;

  Routine RunLine(DialogueLine line) override;
  Routine RunOptions(std::span<const std::string> options, DialogueOptionChooser chooser) override;
  Routine RunCommand(DialogueCommand command) override;
  void DialogueStopped() override;

  void SetOption(int selectedOption);
  void TapFunction();
  void HideAll();
  void DialogueEnd() { _dialogueRunning = false; }
  void DialoguePause() { _dialoguePaused = true; }
  void DialogueResume() { _dialoguePaused = false; }
  Routine DelayDialogueStart(float time);
  // The line with only its first `displayIndex` bytes visible; the result lives until the next call.
  const std::string& ConstructPartiallyRevealed(int displayIndex, std::string_view dialogueLine);

  bool IsDialogueRunning() const { return _dialogueRunning; }
  bool IsDialoguePaused() const { return _dialoguePaused; }
  bool IsChoicePending() const { return static_cast<bool>(_setSelectedOption); }
  int OfferedOptions() const { return _offered; }
  bool IsLineComplete() const { return _fillLine; }
  ScriptParticipant* ActiveParticipant() const;
  DialogueRunner* Runner() const;
  // The presenter enabled last that is still enabled, for the bot; null when none is.
  static ScriptDialogue* Active();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  ScriptParticipant* FindSpeaker(std::string_view key);
  static void HideButtons(const std::vector<Ref<Button>>& buttons);
  void SetLabel(std::string_view text);

  Ref<InputManager> _input;
  Ref<ScriptParticipant> _activeP;
  Ref<ScriptParticipant> _lastSpeaker;  // who says a line that names no speaker
  Ref<DialogueRunner> _dr;
  Ref<UiText> _nameText, _lineText;
  bool _dialogueRunning = false;
  bool _dialoguePaused = false;
  bool _fillLine = false;
  bool _advanceLine = false;
  DialogueOptionChooser _setSelectedOption;
  int _offered = 0;
  std::string _text;    // the line being revealed
  std::string _reveal;  // its partly revealed form; both keep their buffers from line to line
  std::vector<ScriptParticipant*> _speakers;
  ScriptWarnings _warnings;
};

}  // namespace borvak
