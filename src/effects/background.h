#pragma once
// A background tile scrolling with the field: past its create line it places the next tile above it, at a
// spacing that does not depend on the step length, and past its delete line it goes away: back into the
// background manager's stock when the scene has one, destroyed otherwise.
#include "core/moving_object.h"
#include "platform/assets.h"
#include "platform/entity_template.h"
#include "platform/object.h"

namespace borvak {

class Entity;

class Background : public StationaryObject {
 public:
  bool invertBackgroundChecks = false;
  bool disableDuringRSD = false;
  Ref<Entity> forceParent;
  AssetRef<EntityTemplate> background;
  float deletePosition = -25;
  float createPosition = -5;
  float newPosition = 15;

  bool NewTileSpawned() const { return _newTileSpawned; }
  void PositionChanged() override;

 private:
  bool _newTileSpawned = false;
  bool _createNewBackground = false;
  bool _deleteThisBackground = false;
};

}  // namespace borvak
