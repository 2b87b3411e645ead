/*
 * Tests the tile's y against two thresholds on each change of position and takes at most one
 * action: placing a successor or removing the tile. The spawned flag limits a tile to one
 * successor, and removal clears it so that a reused tile can spawn again.
 */
#include "effects/background.h"

#include "core/level_link.h"
#include "effects/background_manager.h"
#include "platform/entity.h"
#include "platform/world.h"

namespace borvak {

void Background::PositionChanged() {
  if (disableDuringRSD)
    if (const LevelLink* level = LevelLink::Current(); level && level->IsRSDSequence()) return;
  Entity* self = GetEntity();
  const float y = self->transform.Position().y;
  _createNewBackground = invertBackgroundChecks ? y > createPosition : y < createPosition;
  _deleteThisBackground = invertBackgroundChecks ? y > deletePosition : y < deletePosition;
  if (!_newTileSpawned && _createNewBackground) {
    // The overshoot past the create line carries into the successor, so the spacing stays exact.
    const float x = self->transform.Position().x;
    // With the defaults, y = -5.3 gives nextY = 15 - 0.3 = 14.7, which is 20 above this tile.
    const float nextY = newPosition + (y - createPosition);
    if (BackgroundManager* manager = BackgroundManager::instance()) {
      manager->NewBackground(self->name, {x, nextY});
    } else if (background) {
      Entity* next = World::Get().Instantiate(*background, {x, nextY, 0});
      if (Entity* parent = forceParent.Get(); next && parent) next->SetParent(parent);
    }
    // Set even if nothing could be placed, so the attempt is not repeated on the next move.
    _newTileSpawned = true;
  } else if (_deleteThisBackground) {
    if (BackgroundManager* manager = BackgroundManager::instance()) manager->RecycleBackground(self->name, self);
    else Entity::Destroy(self);
    _newTileSpawned = false;
  }
}

}  // namespace borvak
