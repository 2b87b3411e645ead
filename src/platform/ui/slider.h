#pragma once
// A horizontal slider: a touch on it, and dragging after, sets the value from the finger's x across the
// slider's rectangle (left end minValue, right end maxValue). A change raises valueChanged and runs the
// bindings with the new value. The fill rectangle stretches from the left to the value and the handle sits at
// it, both through their anchors in their parents.
#include <vector>

#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_binding.h"

namespace borvak {

class UiRect;

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;
  std::vector<UiBinding> onValueChanged;  // each gets the value unless it gives its own argument
  Event<float> valueChanged;

  // Clamped to the range (and rounded with wholeNumbers); the event and bindings run only on a change.
  void SetValue(float v);
  // Sets the value without raising anything.
  void SetValueQuietly(float v);
  float NormalizedValue() const;
  // The value for a screen x over this slider's rectangle.
  float ValueAt(float screenX);
  // A tenth of the range per step (one with wholeNumbers).
  bool StepValue(int direction) override;

  void OnEnable() override;

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
};

}  // namespace borvak
