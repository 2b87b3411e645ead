#pragma once
// An entity template: a JSON description of one entity with its children and components, copied into the
// world by World::Instantiate. Loaded from assets/templates/<name>.json and built whole when loaded, so a
// broken template fails where it is named, not later in play; what was built is kept, and an instance is a
// copy of it (CopyPrepared), which reads no JSON: pools that grow during play pay for the objects alone.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/entity.h"
#include "platform/json_file.h"

namespace borvak {

struct EntityTemplate {
  std::string name;
  std::string file;
  nlohmann::json root;  // one entity object
  // The template built outside the world; it never hears a hook. Empty for one put together in memory, which
  // is then built from root at every instance.
  std::vector<std::unique_ptr<Entity>> prepared;
  Entity* preparedRoot = nullptr;

  const Entity* Prepared() const { return preparedRoot; }
};

std::shared_ptr<const EntityTemplate> LoadEntityTemplate(std::string_view name, std::string& error);
void RegisterEngineAssetKinds();

}  // namespace borvak
