#pragma once
// A button: a tap that begins and ends on it (on its own graphic or one of its children's) clicks it, which
// runs its bindings in order and raises clicked. While a finger holds it, the image on its entity is shaded.
#include <vector>

#include "platform/event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_binding.h"

namespace borvak {

class Button : public Selectable {
 public:
  std::vector<UiBinding> onClick;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};   // multiplies the image while held
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  // multiplies the image while not interactable
  Event<> clicked;

  // Does nothing unless interactable.
  void Click();
  void SetPressed(bool pressed) { _pressed = pressed; }
  bool Pressed() const { return _pressed; }
  // What the image on the button's entity is multiplied by now.
  Color Shade() const;

  void OnDisable() override { _pressed = false; }

 private:
  bool _pressed = false;
};

}  // namespace borvak
