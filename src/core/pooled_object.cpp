#include "core/pooled_object.h"

#include "core/entity_pool.h"
#include "platform/entity.h"

namespace borvak {

bool PooledObject::ReturnToPool(Entity& entity) {
  const PooledObject* way = entity.GetComponent<PooledObject>();
  if (!way || !way->_owner) return false;
  way->_pool->TakeBack(entity);
  return true;
}

}  // namespace borvak
