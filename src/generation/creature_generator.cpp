/*
 * Runs one timer per generator and places a creature whenever it passes `_nextTime`.
 * CreateCreature picks the side and the position, then leaves the rest to the kind's Prepare.
 * While the generator is inactive or has none remaining the timer stands still.
 */
#include "generation/creature_generator.h"

#include "core/level_link.h"
#include "platform/entity.h"
#include "platform/random.h"
#include "platform/time.h"

namespace borvak {

void CreatureGenerator::ResetTimeTrackers() {
  _timeAccum = 0;
  // With a mean of 6.1 and a deviation of 2.6 the next creature is due after 3.5 to 8.7 seconds.
  _nextTime = randomTiming ? Random::Range(secBtwn - maxSecBtwnRand, secBtwn + maxSecBtwnRand) : secBtwn;
}

void CreatureGenerator::Pregenerate() {
  // Starting from -1, a cap of 1 lets three calls through.
  if (_pregenCount > maxPregen) return;
  GenerateObject(creatureTemplate);
  ++_pregenCount;
}

void CreatureGenerator::OnFrame() {
  if (!active || remaining == 0) return;
  _timeAccum += Time::DeltaTime();
  // Without a level controller there is no pan or game over to wait for.
  if (const LevelLink* level = LevelLink::Current(); level && (level->IsBetweenWaves() || level->IsGameOver())) {
    ResetTimeTrackers();
    return;
  }
  if (_timeAccum > _nextTime) {
    CreateCreature();
    // Also runs when no creature could be placed, so a failed try waits out a whole interval.
    ResetTimeTrackers();
  }
}

void CreatureGenerator::CreateCreature() {
  const bool right = Random::Value() > 0.5f;
  const Range& range = right ? rightPosition : leftPosition;
  const float x = Random::Range(range.min, range.max);
  Entity* e = AcquireObject(creatureTemplate, {x, yPosition}, 0);
  if (!e) return;
  if (!Prepare(*e, right)) RemoveObject(e);
}

}  // namespace borvak
