#pragma once
// What the bird, fluff and spook generators share: one creature now and then beside the lanes, on a random
// side, above the screen. Unlike the obstacle generators they hold still while the field pans between waves
// and after the game is over, and start their interval over when play resumes. Each subclass names its own
// settings and says how its creature is prepared.
#include "generation/generator.h"
#include "platform/math.h"

namespace borvak {

class CreatureGenerator : public Generator {
 public:
  float GetTimeAccum() const { return _timeAccum; }
  void SetTimeAccum(float t) { _timeAccum = t; }
  // Starts the interval over: the mean, or a uniform draw within the deviation around it.
  void ResetTimeTrackers();
  // One more creature ahead of time while the count, which starts at -1, is at most the cap.
  void Pregenerate() override;
  void OnCreate() override { ResetTimeTrackers(); }
  void OnFrame() override;

 protected:
  CreatureGenerator() = default;
  // Hands out one creature on a random side; nothing when the pool gives none or it is no creature.
  void CreateCreature();

  virtual const Template& CreatureTemplate() const = 0;
  virtual int PregenCap() const = 0;
  virtual int& PregenCount() = 0;
  virtual float SpawnY() const = 0;
  // The x range (min, max) of a side.
  virtual Vec2 SideRange(bool right) const = 0;
  virtual float MeanInterval() const = 0;
  virtual bool RandomTiming() const = 0;
  virtual float MaxDeviation() const = 0;
  virtual float& NextTime() = 0;
  // Prepares a creature just handed out; false when the entity lacks the creature component.
  virtual bool Prepare(Entity& e, bool right) = 0;

  float _timeAccum = 0;
};

}  // namespace borvak
