#pragma once
// A picture stretched into its entity's interface rectangle; without a sprite, a solid rectangle of its colour.
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/gfx/sprite.h"
#include "platform/render/graphic.h"

namespace borvak {

class UiImage : public Component, public Graphic {
 public:
  AssetRef<Sprite> sprite;
  Color color = Color::White();
  bool raycastTarget = true;  // touches stop here (even where it is fully transparent)

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  void SetGraphicSprite(const AssetRef<Sprite>& s) override { sprite = s; }
  void ReserveSpriteName(std::size_t length) override { sprite.ReserveName(length); }
  void SetSprite(AssetRef<Sprite> s) { sprite = std::move(s); }
  void SetVisible(bool visible) { SetEnabled(visible); }
};

}  // namespace borvak
