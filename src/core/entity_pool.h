#pragma once
// What a pool of entities is to the entities it hands out: the place they go back to. The pools live above
// everything that ends an object's run, so those reach them through this (see pooled_object.h).
namespace borvak {

class Entity;

class EntityPool {
 public:
  // Takes back an entity this pool handed out: it is deactivated and counts as off the field.
  virtual void TakeBack(Entity& entity) = 0;

 protected:
  ~EntityPool() = default;
};

}  // namespace borvak
