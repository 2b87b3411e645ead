#pragma once
// The "ready, steady, dodge" sign at the start of a level. It scrolls down with the field during the start
// animation and shows its three pictures in turn as it passes two heights and the wave begins; past a third
// height it goes. Its name starts with "RSD_", so a sweeper that meets it first destroys it too.
#include "core/moving_object.h"
#include "platform/assets.h"
#include "platform/gfx/sprite.h"
#include "platform/object.h"

namespace borvak {

class SpriteRenderer;

enum class RSDstate { START = 0, READY = 1, STEADY = 2, DODGE = 3 };

class RSD : public StationaryObject {
 public:
  AssetRef<Sprite> ready, steady, dodge;
  float readyPoint = 0, steadyPoint = 0, deathPoint = 0;  // world y

  float GetPositionY() const;
  RSDstate State() const { return _state; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  void Show(const AssetRef<Sprite>& sprite);

  Ref<SpriteRenderer> _renderer;
  RSDstate _state = RSDstate::START;
};

}  // namespace borvak
