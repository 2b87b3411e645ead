/*
 * Picks one of two words by platform and last input, and keeps the label beside it showing that
 * word.
 */
#include "dialogue/gesture_hint.h"

#include "platform/device.h"
#include "platform/entity.h"
#include "platform/input.h"
#include "platform/ui/ui_text.h"

namespace borvak {

void GestureHint::OnCreate() { _label = GetComponent<UiText>(); }

const std::string& GestureHint::Current() const {
  return Device::IsMobilePlatform() || Input::TouchScreen() ? touchText : keyText;
}

void GestureHint::Apply() {
  UiText* label = _label.Get();
  if (!label) return;
  const std::string& want = Current();
  // Apply runs every frame, so the text is written only when it differs.
  if (label->text != want) label->text = want;
}

}  // namespace borvak
