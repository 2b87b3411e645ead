#pragma once
// A pool of entities made from templates. Nothing that moves down the lanes is created or destroyed during
// play: a pool hands out an inactive entity, takes it back by deactivating it, and grows only when every
// entity of a template is in use. Each entity it makes carries its way back (core/pooled_object.h).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/entity_pool.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/entity_template.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class Entity;

class ObjectPool : public Component, public EntityPool {
 public:
  using Template = AssetRef<EntityTemplate>;

  Entity* AcquireObject(const Template& tpl);
  Entity* AcquireObject(const Template& tpl, Vec2 location, float rotation);
  Entity* GenerateObject(const Template& tpl);
  void RemoveObject(Entity* entity);
  void TakeBack(Entity& entity) override { RemoveObject(&entity); }
  virtual void Reset();
  // Room for what the scene stocks (World::Stock), so that making and handing out allocates nothing. A pool
  // learns its templates only as it makes them, so it keeps room for every template stocked. A pool asleep
  // at load keeps it then, not when first woken.
  void OnCreate() override { ReserveForStock(); }
  void OnPrepare() override { ReserveForStock(); }

  static std::string SanitizeName(std::string_view name);

  const std::vector<Ref<Entity>>& OnField() const { return _onField; }
  // Every entity made for a key, active or not, in creation order; empty for an unknown key.
  const std::vector<Ref<Entity>>& ObjectsOf(std::string_view key) const;

 protected:
  std::vector<Ref<Entity>> _onField;
  std::map<std::string, std::vector<Ref<Entity>>, std::less<>> _objects;

 private:
  void ReserveForStock();
  std::vector<Ref<Entity>>* ListFor(std::string_view templateName);
};

}  // namespace borvak
