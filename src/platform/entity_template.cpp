#include "platform/entity_template.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/assets.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace borvak {

bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the file";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    out = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    const std::size_t at = std::min(e.byte, text.size());
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at > 0 ? at - 1 : 0), '\n'));
    std::string what = e.what();
    if (auto pos = what.find("parse error"); pos != std::string::npos) what = what.substr(pos);
    error = path + ":" + std::to_string(line) + ": not valid JSON: " + what;
    return false;
  }
  return true;
}

std::shared_ptr<const EntityTemplate> LoadEntityTemplate(std::string_view name, std::string& error) {
  // A template that refers to itself, directly or through others, would never finish loading.
  static std::set<std::string, std::less<>> loading;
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
  r.Component<KinematicBody>("KinematicBody");
}

}  // namespace borvak
