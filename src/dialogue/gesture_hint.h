#pragma once
// The word of a hint: the gesture ("TAP", "SWIPE") on a touch screen, the key ("SPACE", the arrows) where the
// player plays with keys. Follows the player's last input while it shows, on its entity's label.
#include <string>

#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class UiText;

class GestureHint : public Component {
 public:
  std::string touchText;
  std::string keyText;

  const std::string& Current() const;

  void OnCreate() override;
  void OnEnable() override { Apply(); }
  void OnFrame() override { Apply(); }

 private:
  void Apply();

  Ref<UiText> _label;
};

}  // namespace borvak
