#pragma once
// Quits the application.
#include "platform/component.h"

namespace borvak {

class QuitOnClick : public Component {
 public:
  void Quit();
};

}  // namespace borvak
