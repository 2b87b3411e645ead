/*
 * Loads a template's JSON file, builds it once outside the world and keeps the result for later
 * copies. It also registers the engine's collider and body components, whose registered fields are
 * what a copy carries over.
 */
#include "platform/entity_template.h"

#include <set>

#include "platform/assets.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace borvak {

std::shared_ptr<const EntityTemplate> LoadEntityTemplate(std::string_view name, std::string& error) {
  // A template that refers to itself, directly or through others, would never finish loading.
  static std::set<std::string, std::less<>> loading;
  // Names stay in the set only while their build runs, so finding one here means the build has
  // come back to it: a contains b, and b contains a.
  if (loading.count(name)) {
    error = "template '" + std::string(name) + "' refers to itself";
    return nullptr;
  }
  auto tpl = std::make_shared<EntityTemplate>();
  tpl->name = std::string(name);
  tpl->file = (Assets::Root() / "templates" / (tpl->name + ".json")).string();
  if (!ReadJsonFile(tpl->file, tpl->root, error)) return nullptr;
  if (!tpl->root.is_object()) {
    error = tpl->file + ": a template is one entity object";
    return nullptr;
  }
  loading.insert(tpl->name);
  std::vector<Entity*> roots;
  auto built = World::Get().BuildDetached(nlohmann::json::array({tpl->root}), tpl->file, tpl->prepared, roots);
  // Taken out before the result is checked, so a failed template can be loaded again.
  loading.erase(tpl->name);
  if (!built.ok) {
    error = built.error;
    return nullptr;
  }
  tpl->preparedRoot = roots.front();
  return tpl;
}

void RegisterEngineAssetKinds() {
  Assets::RegisterKind<EntityTemplate>(LoadEntityTemplate);
  Registry& r = Registry::Get();
  r.Component<Collider>("Collider").Field("offset", &Collider::offset).Field("isTrigger", &Collider::isTrigger);
  r.Component<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
  r.Component<CircleCollider>("CircleCollider").Base<Collider>().Field("radius", &CircleCollider::radius);
  // Registered without fields, so copies still get the component, with its initial values.
  r.Component<KinematicBody>("KinematicBody");
}

}  // namespace borvak
