#pragma once
// The options-menu button that switches reduced motion and shows its state.
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/ui_text.h"

namespace borvak {

class ReducedMotionOption : public Component {
 public:
  static constexpr std::string_view BASE_TEXT = "REDUCED MOTION: ";

  Ref<UiText> reducedMotionText;

  void ReducedMotionClick();
  void UpdateReducedMotionText();

  void OnFirstFrame() override;
};

}  // namespace borvak
