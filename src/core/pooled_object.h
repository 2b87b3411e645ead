#pragma once
// The way back of an entity a pool made: the pool puts one on each entity it makes. Whatever ends an
// object's run (a sweeper, the end of an animation, a contact with the player) hands it back through
// ReturnToPool, without knowing which pool made it.
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Entity;
class EntityPool;

class PooledObject : public Component {
 public:
  // `owner` is the pool's component; the way back closes when it is destroyed.
  PooledObject(Component* owner, EntityPool* pool) : _owner(owner), _pool(pool) {}

  // Hands the entity back to the pool that made it; false when no pool made it or that pool is gone.
  static bool ReturnToPool(Entity& entity);

 private:
  Ref<Component> _owner;
  EntityPool* _pool;
};

}  // namespace borvak
