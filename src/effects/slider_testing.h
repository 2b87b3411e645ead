#pragma once
// A test tool: the frame through its shader all the time, with "_Intensity" set from a slider.
#include "effects/effect_module.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/ui/slider.h"

namespace borvak {

class SliderTesting : public EffectModule {
 public:
  Ref<Slider> slider;

  void OnSliderChanged();
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<Slider> _listened;
  Event<float>::Token _token = 0;
};

}  // namespace borvak
