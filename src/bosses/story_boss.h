#pragma once
// A chaser of a story escape: it moves steadily up or down the field while the level is played (and on
// through the game over), goes back to where it started after every won wave with that wave's speed from
// its own curve, and leaves once the game-over sequence has ended. What makes it dangerous is the scene's:
// a collider the player's contacts already fear, such as a child tagged "Deathplane".
#include <vector>

#include "generation/generation_algorithm.h"
#include "platform/component.h"
#include "platform/math.h"

namespace borvak {

class Transform;

enum class MovementDirection { UP = 0, DOWN = 1 };

class StoryBoss : public Component {
 public:
  MovementDirection direction = MovementDirection::UP;
  float speed = 3;  // world units a second
  std::vector<DifficultyPoint> difficultySpeed;

  void WavedCompleted();
  void GameOverSequenceEnded();
  static float DetermineDifficulty(int wave, const std::vector<DifficultyPoint>& points);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnStep() override;
  void OnDestroyed() override;

 private:
  void TraceSpeed() const;

  Transform* _tr = nullptr;
  Vec3 _resetPosition;
  Ref<Component> _levelOwner;  // the level subscribed to, while it lives
};

}  // namespace borvak
