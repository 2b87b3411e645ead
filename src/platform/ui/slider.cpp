/*
 * Keeps a slider's value inside its range and carries it to the anchors of the fill and the
 * handle. Touches reach SetValue through ValueAt, and keys through StepValue.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/entity.h"
#include "platform/ui/ui_rect.h"

namespace borvak {

float Slider::Clamp(float v) const {
  // The ends are sorted first because std::clamp needs lo <= hi and a range may run backwards.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // Works for a reversed range too: from 10 to 0, value 2 gives -8 / -10 = 0.8.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueQuietly(float v) {
  value = Clamp(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float next = Clamp(v);
  // Compared after clamping, so pushing past an end raises nothing.
  if (next == value) return;
  value = next;
  UpdateVisuals();
  valueChanged.Raise(value);
  UiBinding::InvokeAll(onValueChanged, OpArg::Float(value));
}

float Slider::ValueAt(float screenX) {
  Rect r;
  if (!GetEntity() || !UiRect::ScreenRectOf(GetEntity(), r) || r.w <= 0) return value;
  const float t = std::clamp((screenX - r.x) / r.w, 0.0f, 1.0f);
  return minValue + t * (maxValue - minValue);
}

bool Slider::StepValue(int direction) {
  const float stepSize = wholeNumbers ? 1.0f : (maxValue - minValue) / 10;
  // With a range of 0 to 5 a step is 0.5.
  SetValue(value + stepSize * static_cast<float>(direction));
  return true;
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (UiRect* fill = fillRect.Get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = t;
  }
  if (UiRect* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::OnEnable() {
  value = Clamp(value);
  UpdateVisuals();
}

}  // namespace borvak
