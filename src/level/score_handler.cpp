/*
 * Writes the score into a text label through static calls that reach the registered instance.
 * OnFirstFrame finds the label, registers the instance and turns counting back on, so a freeze
 * from an earlier level does not carry over. Before that, or while counting is frozen, UpdateScore
 * leaves the label alone.
 */
#include "level/score_handler.h"

#include <cmath>
#include <cstdlib>

#include "platform/entity.h"
#include "platform/ui/ui_text.h"

namespace borvak {

Ref<ScoreHandler> ScoreHandler::_us;
bool ScoreHandler::_countScore = true;

void ScoreHandler::AppendFormatted(std::string& out, float score) {
  const long long value = std::llround(static_cast<double>(score));  // halves away from zero
  unsigned long long magnitude = static_cast<unsigned long long>(value < 0 ? -value : value);
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  while (n < 6) digits[n++] = '0';
  if (value < 0) out += '-';
  // The digits were stored lowest first, so they are read backwards: 12345 was padded to 012345,
  // and the comma after index 3 gives 012,345.
  for (int i = n - 1; i >= 0; --i) {
    out += digits[i];
    if (i > 0 && i % 3 == 0) out += ',';
  }
}

std::string ScoreHandler::Format(float score) {
  std::string s;
  AppendFormatted(s, score);
  return s;
}

void ScoreHandler::UpdateScore(float score) {
  ScoreHandler* us = _us.Get();
  if (!us || !_countScore) return;
  if (UiText* text = us->_scoreText.Get()) {
    text->text.clear();  // keeps its buffer: the running count allocates nothing
    AppendFormatted(text->text, score);
  }
}

void ScoreHandler::OnFirstFrame() {
  _scoreText = GetComponent<UiText>();
  if (UiText* text = _scoreText.Get()) text->SetText(std::string(DefaultString));
  _us = this;
  _countScore = true;
}

}  // namespace borvak
