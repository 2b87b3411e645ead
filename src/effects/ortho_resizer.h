#pragma once
// Sizes the orthographic camera so that a sprite exactly fills the screen's width or height, so a field
// drawn for one shape of portrait screen fits every other.
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Camera;
class Entity;

class OrthoResizer : public Component {
 public:
  enum class FitType { WIDTH = 0, HEIGHT = 1 };

  bool resizeOnAwake = true;
  Ref<Camera> cameraToResize;  // the main camera when unset
  Ref<Entity> fitInScreen;     // "This sprite should be centered!"
  FitType fitType = FitType::WIDTH;  // "Should be changed based on the orientation of the image"

  void OrthoResize();
  // Resizes with the most recently created resizer, when there is one (after the screen changed, say).
  static void TriggerOrthoResize();
  // The orthographic size that fits a sprite of this world size (scale included) to a screen.
  static float FittedSize(FitType type, float worldWidth, float worldHeight, int screenWidth, int screenHeight);

  void OnCreate() override;

 private:
  static Ref<OrthoResizer> _us;
};

}  // namespace borvak
