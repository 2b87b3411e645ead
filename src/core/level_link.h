#pragma once
// The level controller is built on top of this subsystem, so the lane objects reach it through this seam.
// Every call is skipped while the scene has no level controller.
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Entity;

class LevelLink {
 public:
  virtual ~LevelLink() = default;
  virtual bool IsBetweenWaves() const = 0;
  virtual bool IsRSDSequence() const = 0;
  virtual void BorvakDead(Entity& animal) = 0;
  virtual void PickupDead(Entity& pickup) = 0;
  virtual void RockDead(Entity& rock) = 0;
  virtual void KillYourself() = 0;

  // The link of the current level controller, or null when there is none (or it was destroyed).
  static LevelLink* Current();
  static void Register(Component* owner, LevelLink* link);
  static void Unregister(const Component* owner);
};

}  // namespace borvak
