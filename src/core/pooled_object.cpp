/*
 * Links an entity to its pool through a component, taken from a shared stock that Reserve fills
 * and Make draws down.
 */
#include "core/pooled_object.h"

#include <vector>

#include "core/entity_pool.h"
#include "platform/entity.h"

namespace borvak {

namespace {
std::vector<std::unique_ptr<PooledObject>>& Spares() {
  static std::vector<std::unique_ptr<PooledObject>> spares;
  return spares;
}
}  // namespace

std::unique_ptr<PooledObject> PooledObject::Make(Component* owner, EntityPool* pool) {
  auto& spares = Spares();
  if (spares.empty()) return std::make_unique<PooledObject>(owner, pool);
  std::unique_ptr<PooledObject> way = std::move(spares.back());
  spares.pop_back();
  // Spares come from the default constructor with neither owner nor pool, so both must be set
  // here.
  way->_owner = owner;
  way->_pool = pool;
  return way;
}

void PooledObject::Reserve(std::size_t count) {
  auto& spares = Spares();
  spares.reserve(count);
  while (spares.size() < count) spares.push_back(std::unique_ptr<PooledObject>(new PooledObject()));
}

bool PooledObject::ReturnToPool(Entity& entity) {
  const PooledObject* way = entity.GetComponent<PooledObject>();
  // _pool is a raw pointer, so the owner Ref is tested before it is followed.
  if (!way || !way->_owner) return false;
  way->_pool->TakeBack(entity);
  return true;
}

}  // namespace borvak
