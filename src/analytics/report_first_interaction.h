#pragma once
// Reports the player's first interaction on its first frame; the scene that carries it decides what counts.
#include "platform/component.h"

namespace borvak {

class ReportFirstInteraction : public Component {
 public:
  void OnFirstFrame() override;
};

}  // namespace borvak
