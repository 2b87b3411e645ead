#pragma once
// What the bird, fluff and spook generators share: the settings, and one creature now and then beside the
// lanes, on a random side, above the screen. Unlike the obstacle generators they hold still while the field
// pans between waves and after the game is over, and start their interval over when play resumes. Each kind
// registers these settings under its own names (birdTemplate, secBtwnFluffs, ...) and prepares its own
// creature.
#include "generation/generator.h"
#include "platform/entity.h"

namespace borvak {

class CreatureGenerator : public Generator {
 public:
  // A side's x range, both ends included.
  struct Range {
    float min = 0;
    float max = 0;
  };
  // Objects.
  Template creatureTemplate;
  int maxPregen = 1;
  // Position.
  float yPosition = 13;
  Range leftPosition;
  Range rightPosition;
  // Timing: the mean interval, and with random timing a uniform spread around it.
  float secBtwn = 6.1f;
  bool randomTiming = true;
  float maxSecBtwnRand = 2.6f;

  float GetTimeAccum() const { return _timeAccum; }
  void SetTimeAccum(float t) { _timeAccum = t; }
  float NextTime() const { return _nextTime; }
  int GetPregenCount() const { return _pregenCount; }
  // Starts the interval over: the mean, or a uniform draw within the deviation around it.
  void ResetTimeTrackers();
  // One more creature ahead of time while the count, which starts at -1, is at most the cap.
  void Pregenerate() override;
  void OnCreate() override {
    Generator::OnCreate();
    ResetTimeTrackers();
  }
  void OnFrame() override;

 protected:
  CreatureGenerator() = default;
  // Hands out one creature on a random side; nothing when the pool gives none or it is no creature.
  void CreateCreature();
  // Prepares a creature just handed out; false when the entity lacks the creature component.
  virtual bool Prepare(Entity& e, bool right) = 0;

  float _timeAccum = 0;
  float _nextTime = 0;

 private:
  int _pregenCount = -1;
};

// The generator of one kind: `C` is the creature's component, `PLACE` how a fresh one is set on its side.
template <class C, void (C::*PLACE)(typename C::Side)>
class CreatureGeneratorOf : public CreatureGenerator {
 protected:
  bool Prepare(Entity& e, bool right) override {
    C* creature = e.GetComponent<C>();
    if (!creature) return false;
    (creature->*PLACE)(right ? C::Side::RIGHT : C::Side::LEFT);
    return true;
  }
};

}  // namespace borvak
