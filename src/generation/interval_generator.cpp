/*
 * Accumulates frame time and, once it reaches the current threshold, drops the subclass's next
 * template into a random lane, then draws a new threshold.
 */
#include "generation/interval_generator.h"

#include "core/lane_object.h"
#include "obstacles/spawn_trace.h"
#include "platform/entity.h"
#include "platform/random.h"
#include "platform/time.h"

namespace borvak {

void IntervalGenerator::OnFrame() {
  // Only a remaining of exactly 0 stops spawning; a negative one does not. The count is not
  // lowered here.
  if (!active || remaining == 0) return;
  _timeAccum += Time::DeltaTime();
  float& next = NextTime();
  if (!(_timeAccum >= next)) return;
  const int count = LaneObject::laneCount();
  const int lane = Random::Range(0, count);
  const auto& lanes = LaneObject::lanes();
  const float x = lane >= 0 && static_cast<std::size_t>(lane) < lanes.size() ? lanes[static_cast<std::size_t>(lane)] : 0;
  const Template* tpl = NextTemplate();
  if (tpl && *tpl) {
    float rotation = 0;
    if (UseTemplateRotation()) {
      const auto& root = (*tpl)->root;
      if (auto it = root.find("rotation"); it != root.end() && it->is_number()) rotation = it->get<float>();
    }
    if (Entity* e = AcquireObject(*tpl, {x, SpawnY()}, rotation)) {
      Spawned(*e);
      TraceSpawn(SpawnKind(), lane);
    }
  }
  // The clock restarts even when nothing was spawned, so a missing template is retried after a
  // full interval, not on the next frame.
  _timeAccum = 0;
  next = Interval();
  // An interval of 2 with a deviation of 0.5 gives thresholds from 1.5 to 2.5.
  if (RandomTiming()) next += Random::Range(-Deviation(), Deviation());
}

}  // namespace borvak
