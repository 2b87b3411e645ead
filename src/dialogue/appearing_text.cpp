/*
 * Runs as a chain of delayed calls: OnEnable schedules NextLineAppear, which starts TextReveal for
 * the current paragraph, and TextReveal advances the index and schedules NextLineAppear again
 * until the list runs out. Each label update is rebuilt from the finished paragraphs plus the
 * current one.
 */
#include "dialogue/appearing_text.h"

#include <algorithm>

#include "dialogue/reveal_text.h"
#include "platform/entity.h"
#include "platform/ui/ui_text.h"

namespace borvak {

void AppearingText::OnCreate() {
  _text = GetComponent<UiText>();
  _currLine = 0;
  _sb.clear();
  _prevLines.clear();
  _firstPending = true;
}

// A component can schedule calls once it is enabled, which comes right after its creation.
void AppearingText::OnEnable() {
  if (!_firstPending) return;
  // Cleared so that enabling the component again does not start a second chain.
  _firstPending = false;
  CallLater("NextLineAppear", timeBeforeFirst);
}

void AppearingText::NextLineAppear() {
  if (_currLine >= static_cast<int>(lines.size())) return;
  std::string text = lines[static_cast<std::size_t>(_currLine)];
  if (upperCase) RevealText::ToUpper(text);
  StartRoutine(TextReveal(std::move(text)));
}

const std::string& AppearingText::ConstructPartiallyRevealed(int displayIndex, std::string_view dialogueLine) {
  _sb.assign(_prevLines);
  RevealText::Append(_sb, dialogueLine, static_cast<std::size_t>(std::max(displayIndex, 0)));
  return _sb;
}

void AppearingText::Show(const std::string& text) {
  if (UiText* label = _text.Get()) label->text.assign(text);
}

Routine AppearingText::TextReveal(std::string text) {
  for (std::size_t i = 0; i < text.size(); i = RevealText::NextCharacter(text, i)) {
    // A space costs no waiting time.
    if (text[i] == ' ') continue;
    if (RevealText::NextCharacter(text, i) >= text.size()) {
      _sb.assign(_prevLines);
      _sb.append(text);
      Show(_sb);
    } else {
      // Shows only what comes before i: "ab c" goes from nothing to "a", then to the whole text at
      // its last letter.
      Show(ConstructPartiallyRevealed(static_cast<int>(i), text));
    }
    co_await WaitRealSeconds{letterTime};
  }
  // Also when the paragraph ends in spaces, which the loop passes without showing anything.
  _sb.assign(_prevLines);
  _sb.append(text);
  Show(_sb);
  ++_currLine;
  _prevLines += text;
  _prevLines += "\n\n";
  CallLater("NextLineAppear", timeBtwnLines);
}

}  // namespace borvak
