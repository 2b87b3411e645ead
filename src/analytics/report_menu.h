#pragma once
// Reports a visit to a menu screen each time the screen's entity is shown, not only the first time.
#include <string>

#include "platform/component.h"

namespace borvak {

class ReportMenu : public Component {
 public:
  std::string menuName;

  void OnEnable() override;
};

}  // namespace borvak
