/*
 * Keeps entities for reuse, grouped by template name with any "(Clone)" removed. An acquire wakes
 * an inactive copy, or makes one if none is free, and lists it in _onField; removing or resetting
 * switches it off and unlists it. The copy stays in its group throughout, so being inactive is
 * what marks it as available.
 */
#include "generation/object_pool.h"

#include <algorithm>

#include "core/dynamic_register.h"
#include "core/pooled_object.h"
#include "platform/entity.h"
#include "platform/world.h"

namespace borvak {

namespace {
constexpr std::string_view CLONE = "(Clone)";
// ObjectsOf returns a reference, so an unknown key needs an empty list that outlives the call.
const std::vector<Ref<Entity>> NO_OBJECTS;
}  // namespace

// Removes every occurrence, wherever it stands: "Rock(Clone)(Clone)" becomes "Rock".
std::string ObjectPool::SanitizeName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    if (name.compare(i, CLONE.size(), CLONE) == 0) {
      i += CLONE.size();
    } else {
      out += name[i];
      ++i;
    }
  }
  return out;
}

// Template names rarely carry "(Clone)"; looking those up by the name itself keeps a warm acquire free of
// allocations.
std::vector<Ref<Entity>>* ObjectPool::ListFor(std::string_view templateName) {
  if (templateName.find(CLONE) == std::string_view::npos) {
    auto it = _objects.find(templateName);
    return it == _objects.end() ? nullptr : &it->second;
  }
  auto it = _objects.find(SanitizeName(templateName));
  return it == _objects.end() ? nullptr : &it->second;
}

const std::vector<Ref<Entity>>& ObjectPool::ObjectsOf(std::string_view key) const {
  auto it = _objects.find(key);
  return it == _objects.end() ? NO_OBJECTS : it->second;
}

void ObjectPool::ReserveForStock() {
  const World& world = World::Get();
  const std::size_t stocked = world.StockedCopies();
  if (stocked == 0) return;
  // Asked again (a pool asleep at load is prepared, then created when woken), it finds its room kept.
  world.ForEachStocked([this](const EntityTemplate& tpl, std::size_t copies) {
    // Room is added on top of what the list already holds: 4 entries and 6 stocked copies reserve
    // 10, so filling in the stock does not reallocate.
    std::vector<Ref<Entity>>* list = ListFor(tpl.name);
    if (!list) list = &_objects.emplace(SanitizeName(tpl.name), std::vector<Ref<Entity>>{}).first->second;
    list->reserve(list->size() + copies);
  });
  // Sized for the total over all templates, since every stocked copy could be on the field at
  // once.
  _onField.reserve(_onField.size() + stocked);
  PooledObject::Reserve(stocked);
}

Entity* ObjectPool::AcquireObject(const Template& tpl) {
  if (!tpl) return nullptr;
  std::vector<Ref<Entity>>* list = ListFor(tpl->name);
  if (!list || list->empty()) {
    GenerateObject(tpl);
    // Looked up again because the list may not have existed before GenerateObject added it.
    list = ListFor(tpl->name);
  }
  Entity* found = nullptr;
  if (list)
    for (const Ref<Entity>& r : *list)
      if (Entity* e = r.Get(); e && !e->ActiveSelf()) {
        found = e;
        break;
      }
  // Every copy is in use, so the pool grows by one; it has no upper limit.
  if (!found) found = GenerateObject(tpl);
  if (!found) return nullptr;
  found->SetActive(true);
  // From here on the entity counts as on the field, until RemoveObject or Reset takes it off.
  _onField.emplace_back(found);
  return found;
}

Entity* ObjectPool::AcquireObject(const Template& tpl, Vec2 location, float rotation) {
  Entity* e = AcquireObject(tpl);
  if (!e) return nullptr;
  e->transform.SetPosition({location.x, location.y, 0});
  e->transform.SetRotation(rotation);
  return e;
}

Entity* ObjectPool::GenerateObject(const Template& tpl) {
  if (!tpl) return nullptr;
  Entity* e = World::Get().Instantiate(*tpl, {0, 0, 0});
  if (!e) return nullptr;
  // A new copy starts inactive, which is what lets the search in AcquireObject pick it up as free.
  e->SetActive(false);
  e->AttachComponent(PooledObject::Make(this, this));
  // The entity's key is the template's: looked up by the template's name, which needs no new string.
  std::vector<Ref<Entity>>* list = ListFor(tpl->name);
  // First copy of this template. The key must be the sanitized name, or ListFor would not find the
  // list on the next call.
  if (!list) list = &_objects.emplace(SanitizeName(e->name), std::vector<Ref<Entity>>{}).first->second;
  list->emplace_back(e);
  DynamicRegister::RegisterDynamic(e);
  return e;
}

void ObjectPool::RemoveObject(Entity* entity) {
  if (!entity) return;
  auto it = std::find_if(_onField.begin(), _onField.end(), [entity](const Ref<Entity>& r) { return r.Get() == entity; });
  if (it != _onField.end()) _onField.erase(it);
  // Runs even if the entity was not listed, so a second removal does no harm. Its group still
  // holds it for the next acquire.
  entity->SetActive(false);
}

void ObjectPool::Reset() {
  // Walks backwards so that erasing an entry does not shift those still to be visited. Each is
  // unlisted before it is switched off.
  for (std::size_t i = _onField.size(); i-- > 0;) {
    Entity* e = _onField[i].Get();
    _onField.erase(_onField.begin() + static_cast<std::ptrdiff_t>(i));
    if (e) e->SetActive(false);
  }
  _onField.clear();
}

}  // namespace borvak
