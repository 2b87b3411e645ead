#pragma once
// What an animator may drive on a drawn thing: its sprite and its colour. Sprite renderers, interface images
// and text labels are graphics.
#include <cstddef>

#include "platform/assets.h"
#include "platform/gfx/sprite.h"
#include "platform/math.h"

namespace borvak {

class Graphic {
 public:
  virtual ~Graphic() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color c) = 0;
  // Graphics that show no sprite (text) ignore this.
  virtual void SetGraphicSprite(const AssetRef<Sprite>& /*sprite*/) {}
  // Room for a sprite name this long, so that being given the sprite allocates nothing.
  virtual void ReserveSpriteName(std::size_t /*length*/) {}
};

}  // namespace borvak
