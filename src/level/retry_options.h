#pragma once
// The retry and give-up buttons of the retry menu and of the statistics sheet.
#include "platform/component.h"

namespace borvak {

class RetryOptions : public Component {
 public:
  void Retry();
  void GiveUp();
};

}  // namespace borvak
