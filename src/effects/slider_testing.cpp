#include "effects/slider_testing.h"

#include "platform/gfx/colour_separation.h"

namespace borvak {

// Unlike the other modules it stays switched on and running from the start.
void SliderTesting::OnCreate() {
  MakeMaterial();
  KeepRunning();
}

// Listening to the slider itself spares the scene a binding for every slider.
void SliderTesting::OnEnable() {
  if (Slider* s = slider.Get()) {
    _token = s->valueChanged.Subscribe([this](float) { OnSliderChanged(); });
    _listened = s;
  }
}

void SliderTesting::OnDisable() {
  EffectModule::OnDisable();
  if (Slider* s = _listened.Get()) s->valueChanged.Unsubscribe(_token);
  _listened = nullptr;
}

void SliderTesting::OnSliderChanged() {
  if (Slider* s = slider.Get(); s && _mat) _mat->SetFloat(ColourSeparation::INTENSITY, s->value);
}

}  // namespace borvak
