#pragma once
// Stretches a sprite to fill the whole screen, whatever its size and shape.
#include "platform/component.h"

namespace borvak {

class ScreenFitSprite : public Component {
 public:
  void FitScreen();
  void OnFirstFrame() override { FitScreen(); }
};

}  // namespace borvak
