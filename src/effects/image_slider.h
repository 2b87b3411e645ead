#pragma once
// Slides an interface image across the screen until one of its edges meets the screen's edge.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class UiRect;

class ImageSlider : public Component {
 public:
  enum class SlideType { Default = 0, SlideRight = 1, SlideLeft = 2, SlideUp = 3, SlideDown = 4 };
  // Pixels a second at a slideSpeed of 1.
  static constexpr float PIXELS_PER_SECOND = 66;

  SlideType slideType = SlideType::Default;
  float slideSpeed = 1;
  bool clampSlide = true;
  bool stationaryCamera = true;

  void PopulateScreenCorners();
  bool Stopped() const { return _stopSlide; }

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool SlideIsOver();
  Ref<UiRect> _rt;
  Vec3 _screenCorners[4];
  bool _stopSlide = false;
};

}  // namespace borvak
