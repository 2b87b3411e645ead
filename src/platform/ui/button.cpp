/*
 * Runs a click's bindings before raising its event, and picks the image's tint.
 */
#include "platform/ui/button.h"

namespace borvak {

void Button::Click() {
  if (!IsInteractable()) return;
  UiBinding::InvokeAll(onClick);
  clicked.Raise();
}

Color Button::Shade() const {
  if (!interactable) return disabledColor;
  return _pressed ? pressedColor : Color::White();
}

}  // namespace borvak
