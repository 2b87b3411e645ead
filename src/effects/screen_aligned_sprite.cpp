/*
 * Places a sprite so that its border touches one screen edge, using the main camera for the edge
 * and the renderer's bounds for the sprite's half size. Enabling first resets the position, then
 * aligns; a later AlignSprite call moves the aligned axis and sets z to 0, leaving the other axis
 * alone.
 */
#include "effects/screen_aligned_sprite.h"

#include "platform/entity.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"

namespace borvak {

float ScreenAlignedSprite::GetScreenExtent(Direction dir) {
  const Camera* cam = Camera::Main();
  if (!cam) return 0;
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  switch (dir) {
    case Direction::UP: return cam->ScreenToWorldPoint({0, h, 0}).y;
    case Direction::DOWN: return cam->ScreenToWorldPoint({0, 0, 0}).y;
    case Direction::RIGHT: return cam->ScreenToWorldPoint({w, 0, 0}).x;
    case Direction::LEFT: return cam->ScreenToWorldPoint({0, 0, 0}).x;
  }
  return 0;
}

float ScreenAlignedSprite::GetObjectExtent(Direction dir) const {
  const SpriteRenderer* sr = GetComponent<SpriteRenderer>();
  if (!sr) return 0;
  const Vec2 size = sr->WorldBounds().Size();
  // Half the size, because the position is taken as the sprite's centre.
  return (dir == Direction::UP || dir == Direction::DOWN ? size.y : size.x) / 2;
}

void ScreenAlignedSprite::AlignSprite(float offset) {
  // _tr is null until OnCreate has run, so an earlier call looks the transform up.
  Transform& t = _tr ? *_tr : GetTransform();
  Vec3 p = t.Position();
  switch (alignment) {
    case AlignmentType::NONE: return;
    // With the screen's top at 5 and a half height of 1, y becomes 4; an offset of 0.5 makes it
    // 4.5, so half a unit sticks out.
    case AlignmentType::TOP: p.y = GetScreenExtent(Direction::UP) - GetObjectExtent(Direction::UP) + offset; break;
    case AlignmentType::BOTTOM: p.y = GetScreenExtent(Direction::DOWN) + GetObjectExtent(Direction::DOWN) - offset; break;
    case AlignmentType::RIGHT: p.x = GetScreenExtent(Direction::RIGHT) - GetObjectExtent(Direction::RIGHT) + offset; break;
    case AlignmentType::LEFT: p.x = GetScreenExtent(Direction::LEFT) + GetObjectExtent(Direction::LEFT) - offset; break;
  }
  p.z = 0;
  t.SetPosition(p);
}

void ScreenAlignedSprite::OnCreate() { _tr = &GetTransform(); }

void ScreenAlignedSprite::OnEnable() {
  // Starting from the origin centres the axis that alignment does not touch at world 0, and drops
  // any offset given before.
  GetTransform().SetPosition({0, 0, 0});
  AlignSprite(0);
}

}  // namespace borvak
