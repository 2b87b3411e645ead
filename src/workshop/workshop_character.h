#pragma once
// One of the workshop's characters, moved and animated by the dialogue's "workshop" command. It keeps its
// drawing order by height (lower characters in front) and hides itself, once, when it walks from the floor
// out of it. The floor is the area on or above its two lower edges, which meet at LOWEST_PT.
#include <optional>
#include <string>
#include <string_view>

#include "core/scripted_character.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class Animator;
class SpriteRenderer;

class WorkshopCharacter : public ScriptedCharacter {
 public:
  static constexpr float DEAD_ZONE = 0.01f;  // a squared distance: 0.1 units
  Vec2 LOWEST_PT{-0.06f, -1.18f};
  Vec2 RIGHTEST_PT{6.88f, 2.32f};
  Vec2 LEFTEST_PT{-6.27f, 2.22f};
  float moveSpeed = 1.0f;  // units a second of scaled time

  // The renderer only: the character keeps running while unseen.
  void SetVisibility(bool setTo) override;
  void SetAnimation(std::string_view anim) override;
  void PlaceAt(Vec2 location) override;
  void MoveTo(Vec2 dest, std::optional<std::string> animationOnStop) override;
  // Positive when pt lies to the right of the line from A to B (y up), 0 on it.
  static float ComputeSideOfLine(Vec2 A, Vec2 B, Vec2 pt);
  bool InActiveArea() const { return _activeArea; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  Routine MoveTowardsConstantSpeed(Vec2 dest, std::optional<std::string> animationOnStop);
  void SortByHeight();
  Vec2 Position2D() const;

  Ref<SpriteRenderer> _render;
  Ref<Animator> _anim;
  bool _activeArea = false;
  Vec2 _lastLocation;
};

}  // namespace borvak
