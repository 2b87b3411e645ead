#pragma once
// Drops a random rock template into a random lane at random intervals. A reset leaves handed-out rocks on
// the field: they scroll off and come back through the level controller.
#include <vector>

#include "generation/interval_generator.h"

namespace borvak {

class RockGenerator : public IntervalGenerator {
 public:
  std::vector<Template> m_RockTemplates;
  float m_StartPoint = 13.5f;
  float m_SecsBtwnRock = 5;
  float m_MaxTimeDev = 3;
  bool m_RandRockTime = true;
  int m_MaxPregenRocks = 12;
  float m_firstGenScale = 0.8f;

  void ConfigureDifficulty(float secsBtwnIn, float maxTimeDevIn);
  void SetImmediateGen() { _timeAccum = m_SecsBtwnRock * m_firstGenScale; }
  float NextRockTime() const { return _nextRockTime; }
  void Pregenerate() override;
  void Reset() override;
  void OnFirstFrame() override;

 protected:
  const Template* NextTemplate() override;
  float SpawnY() const override { return m_StartPoint; }
  float Interval() const override { return m_SecsBtwnRock; }
  float Deviation() const override { return m_MaxTimeDev; }
  bool RandomTiming() const override { return m_RandRockTime; }
  float& NextTime() override { return _nextRockTime; }
  std::string_view SpawnKind() const override { return "rock"; }

 private:
  float _nextRockTime = 0.1f;
  int _pregenRocks = 0;
};

}  // namespace borvak
