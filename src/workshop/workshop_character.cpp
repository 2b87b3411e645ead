/*
 * Moves a scripted character and reacts to where it ends up. The movement routine only sets
 * positions; OnFrame reads them back and handles drawing order and the floor, so a character set
 * down by PlaceAt is treated the same as one that walked.
 */
#include "workshop/workshop_character.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/entity.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace borvak {

namespace {
float SquaredDistance(Vec2 a, Vec2 b) { return (a - b).Dot(a - b); }
}  // namespace

Vec2 WorkshopCharacter::Position2D() const {
  const Vec3 p = GetTransform().Position();
  return {p.x, p.y};
}

void WorkshopCharacter::SortByHeight() {
  // At y -1.5 the order is 150 and at y 2 it is -200; the cast drops the fraction.
  if (SpriteRenderer* r = _render.Get()) r->sortingOrder = static_cast<int>(-100.0f * Position2D().y);
}

void WorkshopCharacter::OnCreate() {
  _render = GetComponent<SpriteRenderer>();
  _anim = GetComponent<Animator>();
  SortByHeight();
  _lastLocation = Position2D();
}

// The starting spot is never updated: once the character has left it, the floor is judged every frame.
void WorkshopCharacter::OnFrame() {
  const Vec2 at = Position2D();
  if (SquaredDistance(at, _lastLocation) <= DEAD_ZONE) return;
  SortByHeight();
  // Both edges run from left to right or right to left so that the floor side is negative or 0.
  // The point (0, 0) gives about -8.0 and -7.5 and is inside; (0, -2) gives about 5.9 on the first
  // edge and is outside.
  const bool inside = ComputeSideOfLine(LOWEST_PT, RIGHTEST_PT, at) <= 0 && ComputeSideOfLine(LEFTEST_PT, LOWEST_PT, at) <= 0;
  // Needs an earlier frame inside, so a character still on its way in from outside stays visible.
  if (!inside && _activeArea) SetVisibility(false);
  _activeArea = inside;
}

float WorkshopCharacter::ComputeSideOfLine(Vec2 A, Vec2 B, Vec2 pt) {
  return (B.y - A.y) * (pt.x - A.x) - (B.x - A.x) * (pt.y - A.y);
}

void WorkshopCharacter::SetVisibility(bool setTo) {
  if (SpriteRenderer* r = _render.Get()) r->SetEnabled(setTo);
}

void WorkshopCharacter::SetAnimation(std::string_view anim) {
  if (Animator* a = _anim.Get()) a->Play(anim);
}

void WorkshopCharacter::PlaceAt(Vec2 location) { GetTransform().SetPosition({location.x, location.y, 0}); }

void WorkshopCharacter::MoveTo(Vec2 dest, std::optional<std::string> animationOnStop) {
  // A new move replaces the one under way, whose stop animation is then not played.
  StopAllRoutines();
  StartRoutine(MoveTowardsConstantSpeed(dest, std::move(animationOnStop)));
}

// Stops within 0.1 units of the destination rather than snapping onto it.
Routine WorkshopCharacter::MoveTowardsConstantSpeed(Vec2 dest, std::optional<std::string> animationOnStop) {
  Vec2 at = Position2D();
  while (SquaredDistance(dest, at) > 0.01f) {
    const Vec2 from = Position2D();
    const Vec2 toDest = dest - from;
    const float left = toDest.Length();
    const float stride = moveSpeed * Time::StepLength();
    // Moves by a share of the remaining way: with 0.5 units left and a stride of 0.02, that is
    // 0.04 of it. A destination within one stride is taken exactly, and the test for 0 guards the
    // division.
    at = left <= stride || left == 0 ? dest : from + toDest * (stride / left);
    GetTransform().SetPosition({at.x, at.y, 0});
    co_await NextStep{};
  }
  if (animationOnStop) SetAnimation(*animationOnStop);
}

}  // namespace borvak
