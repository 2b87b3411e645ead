/*
 * Picks rocks uniformly at random and makes spares by cycling through the templates; without
 * templates the generator switches itself off on the first frame.
 */
#include "generation/rock_generator.h"

#include "platform/random.h"

namespace borvak {

void RockGenerator::ConfigureDifficulty(float secsBtwnIn, float maxTimeDevIn) {
  m_SecsBtwnRock = secsBtwnIn;
  // Zero or less keeps the deviation already set, so (4, 0) changes only the interval.
  if (maxTimeDevIn > 0) m_MaxTimeDev = maxTimeDevIn;
}

void RockGenerator::Pregenerate() {
  if (m_RockTemplates.empty() || _pregenRocks > m_MaxPregenRocks) return;
  // Three templates are made in the order 0, 1, 2, 0.
  GenerateObject(m_RockTemplates[static_cast<std::size_t>(_pregenRocks) % m_RockTemplates.size()]);
  ++_pregenRocks;
}

void RockGenerator::Reset() {
  _timeAccum = 0;
  _nextRockTime = 0.1f;
}

void RockGenerator::OnFirstFrame() {
  if (m_RockTemplates.empty()) active = false;
}

const RockGenerator::Template* RockGenerator::NextTemplate() {
  if (m_RockTemplates.empty()) return nullptr;
  return &m_RockTemplates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(m_RockTemplates.size())))];
}

}  // namespace borvak
