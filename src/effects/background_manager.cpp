/*
 * Builds one list per source name, holding the source tile and its inactive copies, and serves a
 * request by scanning that list for an inactive entry. Whether a tile is in use is recorded only
 * in its active flag: handing it out sets the flag, recycling clears it, and the tile stays in its
 * list throughout.
 */
#include "effects/background_manager.h"

#include "core/dynamic_register.h"
#include "core/moving_object.h"
#include "platform/entity.h"
#include "platform/entity_copy.h"

namespace borvak {

Ref<BackgroundManager> BackgroundManager::_instance;

void BackgroundManager::OnCreate() {
  if (!_instance) _instance = this;
  else if (_instance.Get() != this) Entity::Destroy(GetEntity());  // the rest still runs, as for the other services
  for (const Ref<Entity>& ref : backgrounds) {
    Entity* source = ref.Get();
    if (!source) continue;
    std::vector<Ref<Entity>>* list = nullptr;
    // Sources with the same name share one stock. The pointer is looked up afresh for each source,
    // because emplace_back may move the lists.
    for (auto& [name, stock] : _stored)
      if (name == source->name) list = &stock;
    if (!list) list = &_stored.emplace_back(source->name, std::vector<Ref<Entity>>{}).second;
    list->push_back(source);
    for (int i = 0; i < pregenNum; ++i) {
      Entity* copy = CopyEntity(*source);
      if (!copy) break;
      DynamicRegister::RegisterDynamic(copy);
      copy->SetActive(false);
      list->push_back(copy);
    }
  }
}

// With a source named "Hill", a tile named "Hill 2" maps to "Hill".
std::string BackgroundManager::SanitizeName(std::string_view rawName) const {
  for (const auto& [name, stock] : _stored)
    if (rawName.find(name) != std::string_view::npos) return name;
  return "None";
}

const std::vector<Ref<Entity>>* BackgroundManager::Stored(std::string_view name) const {
  for (const auto& [n, stock] : _stored)
    if (n == name) return &stock;
  return nullptr;
}

void BackgroundManager::NewBackground(const std::string& name, Vec2 location) {
  const std::string key = SanitizeName(name);
  std::vector<Ref<Entity>>* stock = nullptr;
  for (auto& [n, s] : _stored)
    if (n == key) stock = &s;
  if (!stock) return;
  Entity* tile = nullptr;
  Entity* first = nullptr;
  for (const Ref<Entity>& ref : *stock) {
    Entity* e = ref.Get();
    if (!e || e->IsDestroyed()) continue;
    // The first live entry serves as the model for a copy, so the stock still works if its source
    // tile has been destroyed.
    if (!first) first = e;
    if (!e->ActiveSelf()) {
      tile = e;
      break;
    }
  }
  if (!tile) {
    if (!first) return;
    // Kept in the stock for good, but left where it is made rather than under "_Dynamic".
    tile = CopyEntity(*first);
    if (!tile) return;
    stock->push_back(tile);
  }
  tile->transform.SetPosition({location.x, location.y, 0});
  tile->SetActive(true);
  if (StationaryObject* so = tile->GetComponent<StationaryObject>()) so->SetActive(true);
}

// The name is not needed: a stocked tile never left its list, so deactivating it is enough for
// NewBackground to find it.
void BackgroundManager::RecycleBackground(const std::string& /*name*/, Entity* background) {
  if (background) background->SetActive(false);
}

}  // namespace borvak
