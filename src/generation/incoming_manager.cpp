/*
 * Scans the lanes every few steps with an upward ray and raises a warning from the pool for an
 * animal not announced before. A lane's flag stays set from the warning until its indicator is
 * deregistered or all are cleaned up, and a flagged lane is not scanned. OnFirstFrame has to run
 * before OnStep, since it copies the lanes and sizes the flags.
 */
#include "generation/incoming_manager.h"

#include "core/lane_object.h"
#include "core/level_link.h"
#include "effects/screen_aligned_sprite.h"
#include "generation/borvak_generator.h"
#include "generation/indicator.h"
#include "obstacles/borvak.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/trace.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace borvak {

Ref<IncomingManager> IncomingManager::_instance;

void IncomingManager::Pregenerate() {
  if (_pregenIndicator <= maxPregenIndicators) {
    GenerateObject(indicator);
    ++_pregenIndicator;
  }
}

void IncomingManager::CleanupIndicators() {
  // RemoveObject erases from _onField, which would invalidate a loop running over it, so the loop
  // walks a copy. The member is reused to keep its capacity.
  _scratch = _onField;
  for (const Ref<Entity>& r : _scratch)
    if (Entity* e = r.Get()) RemoveObject(e);
  _scratch.clear();
  for (std::size_t i = 0; i < _currentIndications.size(); ++i) _currentIndications[i] = false;
}

void IncomingManager::DeregisterIndicator(int laneIndex, Entity* entity) {
  // An indicator that was never given a lane carries -1 and changes nothing here.
  if (laneIndex < 0 || laneIndex >= static_cast<int>(_currentIndications.size())) return;
  _currentIndications[static_cast<std::size_t>(laneIndex)] = false;
  RemoveObject(entity);
}

bool IncomingManager::IsIndicating(int lane) const {
  return lane >= 0 && lane < static_cast<int>(_currentIndications.size()) && _currentIndications[static_cast<std::size_t>(lane)];
}

float IncomingManager::GetScreenTopY() {
  const Camera* cam = Camera::Main();
  return cam ? cam->ScreenToWorldPoint({0, static_cast<float>(Screen::Height()), 0}).y : 0;
}

void IncomingManager::OnFirstFrame() {
  // The first manager keeps the instance; a later one destroys its own entity, though the setup
  // below still runs for it.
  if (!_instance) _instance = this;
  else if (_instance.Get() != this) Entity::Destroy(GetEntity());
  _lanes = LaneObject::lanes();
  _laneCount = LaneObject::laneCount();
  // A negative count would turn into a huge size in the cast.
  _currentIndications.assign(static_cast<std::size_t>(std::max(_laneCount, 0)), false);
  _screenTop = GetScreenTopY();
  // The level's generators sit on the level controller's entity.
  if (const Component* level = LevelLink::CurrentOwner()) _zGen = level->GetComponent<BorvakGenerator>();
  _scratch.reserve(8);
}

void IncomingManager::OnStep() {
  const int n = _cnt++;
  // With a latency of 5, steps 0, 5, 10 and so on scan. The test for zero must come first, as the
  // remainder would divide by it.
  if (frameLatency <= 0 || n % frameLatency != 0) return;
  // With the default settings the ray covers 0.5 to 6 units above the top of the screen.
  const float startY = _screenTop + warnOffset;
  const PhysicsWorld& physics = World::Get().Physics();
  for (int i = 0; i < _laneCount && i < static_cast<int>(_lanes.size()); ++i) {
    if (_currentIndications[static_cast<std::size_t>(i)]) continue;
    const float x = _lanes[static_cast<std::size_t>(i)];
    RayHit hit;
    if (!physics.Raycast({x, startY}, {0, 1}, warnDistance, hit) || !hit.collider) continue;
    Entity* part = hit.collider->GetEntity();
    if (part->tag.find("Borvak") == std::string::npos) continue;
    // The tagged collider sits on a child entity, and the Borvak component on its parent.
    Entity* animalEntity = part->Parent();
    Borvak* animal = animalEntity ? animalEntity->GetComponent<Borvak>() : nullptr;
    if (!animal || animal->indicated) continue;
    // Marked before the indicator is acquired, so an animal gets one attempt even if the pool
    // returns nothing.
    animal->indicated = true;
    Entity* ind = AcquireObject(indicator);
    if (!ind) continue;
    ind->transform.SetPosition({x, ind->transform.Position().y, 0});
    ScreenAlignedSprite* sas = ind->GetComponent<ScreenAlignedSprite>();
    if (!sas) continue;
    sas->alignment = ScreenAlignedSprite::AlignmentType::TOP;
    sas->AlignSprite(topOffset);
    Indicator* marker = ind->GetComponent<Indicator>();
    if (!marker) continue;
    if (BorvakGenerator* z = _zGen.Get()) {
      // The speed at the first warning becomes the baseline; -1 means none yet. If it was 6 and is
      // now 9, the animation plays at 1.5.
      if (_initBorvakSpeed < 0) _initBorvakSpeed = z->GetBorvakSpeed();
      marker->SetIndicationSpeed(z->GetBorvakSpeed() / _initBorvakSpeed);
    }
    marker->manager = this;
    marker->lane = i;
    // Set only once the marker knows its manager and lane, because the marker is what clears the
    // flag later.
    _currentIndications[static_cast<std::size_t>(i)] = true;
    if (Trace::Enabled()) Trace::Emit("warning", {{"lane", i}});
  }
}

}  // namespace borvak
