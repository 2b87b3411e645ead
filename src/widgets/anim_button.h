#pragma once
// A button that plays its press animation and then switches off all interface input of the scene.
#include "platform/component.h"

namespace borvak {

class AnimButton : public Component {
 public:
  void OnClick();
};

}  // namespace borvak
