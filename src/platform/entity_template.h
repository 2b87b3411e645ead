#pragma once
// An entity template: a JSON description of one entity with its children and components, copied into the
// world by World::Instantiate. Loaded from assets/templates/<name>.json and checked whole when loaded, so a
// broken template fails where it is named, not later in play.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/json_file.h"

namespace borvak {

struct EntityTemplate {
  std::string name;
  std::string file;
  nlohmann::json root;  // one entity object
};

std::shared_ptr<const EntityTemplate> LoadEntityTemplate(std::string_view name, std::string& error);
void RegisterEngineAssetKinds();

}  // namespace borvak
