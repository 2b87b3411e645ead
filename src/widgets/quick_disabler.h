#pragma once
// Active while the scene is set up (so its children are created), hidden from the first frame on.
#include "platform/component.h"

namespace borvak {

class QuickDisabler : public Component {
 public:
  void OnFirstFrame() override;
};

}  // namespace borvak
