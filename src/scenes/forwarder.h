#pragma once
// For scenes that only pass the story on: advances it on the first frame.
#include "platform/component.h"

namespace borvak {

class Forwarder : public Component {
 public:
  void OnFirstFrame() override;
};

}  // namespace borvak
