#pragma once
// The options-menu button that toggles vibration and shows its state.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/ui_text.h"

namespace borvak {

class VibrationOption : public Component {
 public:
  static constexpr std::string_view BASE_VIBRATION_TEXT = "VIBRATION: ";

  Ref<UiText> vibrationText;

  void VibrationClick();
  void UpdateVibrationText();

  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;

 private:
  void Show(bool on);
};

}  // namespace borvak
