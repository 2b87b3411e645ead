#pragma once
// The label of Tobrin's costume button: his name once his look is unlocked, question marks until then.
#include "platform/object.h"
#include "platform/component.h"

namespace borvak {

class UiText;

class TobrinButtonText : public Component {
 public:
  static constexpr const char* UNLOCKED_TEXT = "TOBRIN";
  static constexpr const char* LOCKED_TEXT = "??????";

  Ref<UiText> buttonText;

  void OnEnable() override;
};

}  // namespace borvak
