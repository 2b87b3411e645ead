#pragma once
// The way back of an entity a pool made: the pool puts one on each entity it makes. Whatever ends an
// object's run (a sweeper, the end of an animation, a contact with the player) hands it back through
// ReturnToPool, without knowing which pool made it.
#include <cstddef>
#include <memory>

#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Entity;
class EntityPool;

class PooledObject : public Component {
 public:
  // `owner` is the pool's component; the way back closes when it is destroyed.
  PooledObject(Component* owner, EntityPool* pool) : _owner(owner), _pool(pool) {}
  // One made ahead (Reserve) when there is one, else a new one.
  static std::unique_ptr<PooledObject> Make(Component* owner, EntityPool* pool);
  // Keeps at least `count` made ahead, one for each copy a scene stocks, so that a pool growing in play
  // allocates none.
  static void Reserve(std::size_t count);

  // Hands the entity back to the pool that made it; false when no pool made it or that pool is gone.
  static bool ReturnToPool(Entity& entity);

 private:
  PooledObject() = default;

  Ref<Component> _owner;
  EntityPool* _pool = nullptr;
};

}  // namespace borvak
