#pragma once
// Reveals a fixed list of paragraphs on its entity's label letter by letter, one below the other with an
// empty line between them. Letters come in unscaled time, so a slowed or paused game does not hold them up;
// the pauses before and between paragraphs are scaled.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class UiText;

class AppearingText : public Component {
 public:
  std::vector<std::string> lines;
  float timeBeforeFirst = 3.0f;
  float timeBtwnLines = 3.0f;
  bool upperCase = true;
  float letterTime = 0.02f;

  void NextLineAppear();
  Routine TextReveal(std::string text);
  // The text with only its first `displayIndex` bytes visible, after the paragraphs already complete; the
  // result lives until the next call.
  const std::string& ConstructPartiallyRevealed(int displayIndex, std::string_view dialogueLine);
  int CurrentLine() const { return _currLine; }

  void OnCreate() override;
  void OnEnable() override;

 private:
  void Show(const std::string& text);

  Ref<UiText> _text;
  int _currLine = 0;
  std::string _sb;         // the label's text being built, reused letter after letter
  std::string _prevLines;  // the complete paragraphs, each followed by "\n\n"
  bool _firstPending = false;
};

}  // namespace borvak
