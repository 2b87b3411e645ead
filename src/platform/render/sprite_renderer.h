#pragma once
// Draws a sprite at its entity's position, scaled by the entity's world scale (a negative x mirrors),
// tinted, in order of sortingOrder (then creation order).
#include <cstdint>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/gfx/material.h"
#include "platform/gfx/sprite.h"
#include "platform/physics.h"
#include "platform/render/graphic.h"

namespace borvak {

class SpriteRenderer : public Component, public Graphic {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;  // a world dropped without hooks must not leave it on the draw list
  AssetRef<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  // A per-sprite effect; not owned. Effects that need their own material keep it themselves.
  const Material* material = nullptr;

  void SetSprite(AssetRef<Sprite> s) { sprite = std::move(s); }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  void SetGraphicSprite(const AssetRef<Sprite>& s) override { sprite = s; }
  void ReserveSpriteName(std::size_t length) override { sprite.ReserveName(length); }
  // Bounds in the world at the entity's present position and scale; empty (zero size) without a sprite.
  Bounds WorldBounds() const;
  // The sprite's size in world units at scale 1.
  Vec2 SpriteSize() const;
  // Whether any part of it lies in the main camera's view.
  bool IsVisible() const;
  std::uint32_t Serial() const { return _serial; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Renumber() override;
  std::uint32_t _serial;
};

}  // namespace borvak
