#include "generation/creature_generator.h"

#include "core/level_link.h"
#include "platform/entity.h"
#include "platform/random.h"
#include "platform/time.h"

namespace borvak {

void CreatureGenerator::ResetTimeTrackers() {
  _timeAccum = 0;
  const float mean = MeanInterval();
  if (RandomTiming()) {
    const float dev = MaxDeviation();
    NextTime() = Random::Range(mean - dev, mean + dev);
  } else {
    NextTime() = mean;
  }
}

void CreatureGenerator::Pregenerate() {
  int& count = PregenCount();
  if (count > PregenCap()) return;
  GenerateObject(CreatureTemplate());
  ++count;
}

void CreatureGenerator::OnFrame() {
  if (!active || remaining == 0) return;
  _timeAccum += Time::DeltaTime();
  // Without a level controller there is no pan or game over to wait for.
  if (const LevelLink* level = LevelLink::Current(); level && (level->IsBetweenWaves() || level->IsGameOver())) {
    ResetTimeTrackers();
    return;
  }
  if (_timeAccum > NextTime()) {
    CreateCreature();
    ResetTimeTrackers();
  }
}

void CreatureGenerator::CreateCreature() {
  const bool right = Random::Value() > 0.5f;
  const Vec2 range = SideRange(right);
  const float x = Random::Range(range.x, range.y);
  Entity* e = AcquireObject(CreatureTemplate(), {x, SpawnY()}, 0);
  if (!e) return;
  if (!Prepare(*e, right)) RemoveObject(e);
}

}  // namespace borvak
