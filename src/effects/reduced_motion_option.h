#pragma once
// The button that switches reduced motion and shows its state: in words on a label (the options menu), or
// as one of two pictures (the pause menu, which shows and hides itself by its images alone).
#include <string_view>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/gfx/sprite.h"
#include "platform/object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace borvak {

class ReducedMotionOption : public Component {
 public:
  static constexpr std::string_view BASE_TEXT = "REDUCED MOTION: ";

  Ref<UiText> reducedMotionText;
  Ref<UiImage> reducedMotionImage;
  AssetRef<Sprite> onSprite;
  AssetRef<Sprite> offSprite;

  void ReducedMotionClick();
  void UpdateReducedMotionText();

  void OnFirstFrame() override;
};

}  // namespace borvak
