#pragma once
// The shared clock of the generators that drop a template into a random lane at random intervals. The
// threshold is inclusive and the surplus is dropped at every spawn; each subclass names its own settings.
#include <string_view>

#include "generation/generator.h"

namespace borvak {

class IntervalGenerator : public Generator {
 public:
  float GetTimeAccum() const { return _timeAccum; }
  void SetTimeAccum(float t) { _timeAccum = t; }
  void OnFrame() override;

 protected:
  IntervalGenerator() = default;
  virtual const Template* NextTemplate() = 0;  // null: nothing to spawn
  virtual float SpawnY() const = 0;
  virtual float Interval() const = 0;
  virtual float Deviation() const = 0;
  virtual bool RandomTiming() const = 0;
  virtual float& NextTime() = 0;
  virtual bool UseTemplateRotation() const { return true; }
  virtual void Spawned(Entity& /*e*/) {}
  virtual std::string_view SpawnKind() const = 0;

  float _timeAccum = 0;
};

}  // namespace borvak
