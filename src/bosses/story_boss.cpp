/*
 * Moves a chaser by physics steps and puts it back between waves. OnCreate stores the position
 * that WavedCompleted returns to, and OnFirstFrame subscribes to the level's two events and keeps
 * the level's owner, which OnDestroyed needs to tell whether the current level is still the one it
 * subscribed to.
 */
#include "bosses/story_boss.h"

#include "core/level_link.h"
#include "platform/entity.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace borvak {

float StoryBoss::DetermineDifficulty(int wave, const std::vector<DifficultyPoint>& points) {
  return GenerationAlgorithm::DetermineDifficulty(wave, points);
}

void StoryBoss::OnCreate() {
  _tr = &GetTransform();
  _resetPosition = _tr->Position();
}

void StoryBoss::OnFirstFrame() {
  if (LevelLink* level = LevelLink::Current()) {
    level->waveCompleteEvent.Subscribe(this, &StoryBoss::WavedCompleted);
    level->gameOverSequenceEnded.Subscribe(this, &StoryBoss::GameOverSequenceEnded);
    _levelOwner = LevelLink::CurrentOwner();
  }
  TraceSpeed();
}

// The level's events are its own: a chaser that goes first must not be called afterwards.
void StoryBoss::OnDestroyed() {
  LevelLink* level = LevelLink::Current();
  // A level registered since then never had these subscriptions, so there is nothing to take back
  // from it.
  if (!level || LevelLink::CurrentOwner() != _levelOwner.Get()) return;
  level->waveCompleteEvent.Unsubscribe(this, &StoryBoss::WavedCompleted);
  level->gameOverSequenceEnded.Unsubscribe(this, &StoryBoss::GameOverSequenceEnded);
}

void StoryBoss::OnStep() {
  const LevelLink* level = LevelLink::Current();
  if (!level || !(level->IsGamePlaying() || level->IsGameOver())) return;
  const float dir = direction == MovementDirection::UP ? 1.0f : -1.0f;
  // At speed 3 and a step of 0.02 seconds, UP adds 0.06 to y and DOWN takes 0.06 away.
  _tr->Translate({0, dir * Time::StepLength() * speed, 0});
}

// An empty curve leaves the speed as it is; the position is reset in both cases.
void StoryBoss::WavedCompleted() {
  _tr->SetPosition(_resetPosition);
  // The level has already counted the won wave: this is the next wave's number.
  if (const LevelLink* level = LevelLink::Current(); level && !difficultySpeed.empty())
    speed = DetermineDifficulty(level->GetCurrentWave(), difficultySpeed);
  TraceSpeed();
}

// The entity is hidden and not destroyed, so its subscriptions stay until OnDestroyed.
void StoryBoss::GameOverSequenceEnded() { GetEntity()->SetActive(false); }

void StoryBoss::TraceSpeed() const {
  if (Trace::Enabled()) Trace::Emit("chaser", {{"speed", speed}});
}

}  // namespace borvak
